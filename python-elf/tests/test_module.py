# SPDX-License-Identifier: MIT
import ast
import inspect
import os
import pathlib
import shutil
import socket
import subprocess

import pytest

import elf
from helpers import in_child

FUNCTIONS = {
    "inspect": "inspect an ELF file for dependency information",
    "stripped": "returns whether or not an ELF file has been stripped",
    "hasDebug": "returns whether or not an ELF file has debugging info",
    "hasUnresolvedSymbols": "returns whether or not an ELF file has unresolved symbols",
    "getRPATH": "returns the RPATH or RUNPATH set in an ELF file (if any)",
    "getDynSym": "returns the list of dynamic symbols",
    "getType": "returns the ELF type of the file (elf.ET_EXEC, elf.ET_DYN, etc)",
}
CONSTANTS = {"ET_NONE": 0, "ET_REL": 1, "ET_EXEC": 2, "ET_DYN": 3, "ET_CORE": 4}


def test_module_contents():
    assert elf.__doc__ == "provides access to elf shared library dependencies"
    for name, doc in FUNCTIONS.items():
        assert getattr(elf, name).__doc__ == doc
    for name, value in CONSTANTS.items():
        assert type(getattr(elf, name)) is int and getattr(elf, name) == value
    assert issubclass(elf.error, Exception)
    assert elf.error.__module__ == "elf" and elf.error.__name__ == "error"
    public = {n for n in dir(elf) if not n.startswith("_")}
    assert public == set(FUNCTIONS) | set(CONSTANTS) | {"error"}


def test_only_the_initialisation_is_exported():
    # The module reads itself: its only defined dynamic function.
    assert elf.getDynSym(elf.__file__) == ["PyInit_elf"]


def built_stub():
    # The stub package type checkers find (a lone elf.pyi beside the module is
    # not looked at by them).
    return pathlib.Path(elf.__file__).with_name("elf-stubs") / "__init__.pyi"


def test_stub_matches_module():
    stub = built_stub()
    assert stub.read_text() == pathlib.Path(elf.__file__).with_name("elf.pyi").read_text()
    tree = ast.parse(stub.read_text())
    functions = {n.name: ast.get_docstring(n) for n in tree.body if isinstance(n, ast.FunctionDef)}
    assert functions == FUNCTIONS
    names = {t.target.id for t in tree.body if isinstance(t, ast.AnnAssign)}
    assert names == set(CONSTANTS)
    assert any(isinstance(n, ast.ClassDef) and n.name == "error" for n in tree.body)


def test_signatures():
    module = pathlib.Path(elf.__file__)
    assert module.name == "elf.abi3.so"
    for name in FUNCTIONS:
        signature = inspect.signature(getattr(elf, name))
        assert [(p.name, p.kind) for p in signature.parameters.values()] == \
            [("path", inspect.Parameter.POSITIONAL_ONLY)]


def with_stub(directory, stub_text):
    """A directory holding the module and a stub package of the given text."""
    (directory / "elf-stubs").mkdir(parents=True)
    (directory / "elf-stubs" / "__init__.pyi").write_text(stub_text)
    shutil.copy(elf.__file__, directory)
    return directory


def checker(*arguments, path, cwd):
    return subprocess.run(["/usr/bin/python3", "-m", *arguments], capture_output=True, text=True, cwd=cwd,
                          timeout=600, env=dict(os.environ, PYTHONPATH=str(path)))


@pytest.mark.parametrize("change, problem", [
    (None, None),
    (("def getType(path: _Path, /)", "def getType(path: _Path, extra: int, /)"),
     'elf.getType is inconsistent, runtime does not have argument "extra"'),
    (("def stripped(path: _Path, /)", "def stripped(name: _Path)"),
     'elf.stripped is inconsistent, stub argument "name" differs from runtime argument "path"'),
    (("def getDynSym(", "def getDynSyms("), "elf.getDynSym is not present in stub"),
])
def test_stubtest(tmp_path, change, problem):
    text = built_stub().read_text()
    if change:
        assert change[0] in text
        text = text.replace(*change)
    result = checker("mypy.stubtest", "elf", path=with_stub(tmp_path, text), cwd=tmp_path)
    if problem is None:
        assert result.returncode == 0, result.stdout + result.stderr
    else:
        assert result.returncode == 1 and problem in result.stdout, result.stdout + result.stderr


def test_type_checker_finds_the_stub(tmp_path):
    (tmp_path / "use.py").write_text("import elf\n"
                                     "reveal_type(elf.getType('x'))\n"
                                     "reveal_type(elf.inspect('x'))\n"
                                     "elf.getType(1)\n")
    result = checker("mypy", "--no-incremental", "--cache-dir=/dev/null", "use.py",
                     path=with_stub(tmp_path / "site", built_stub().read_text()), cwd=tmp_path)
    lines = result.stdout.splitlines()
    assert 'use.py:2: note: Revealed type is "builtins.int"' in lines
    assert lines[1].startswith('use.py:3: note: Revealed type is "Union[Tuple[builtins.list[')
    assert lines[2].startswith('use.py:4: error: Argument 1 to "getType" has incompatible type "int"')
    assert result.returncode == 1


@pytest.mark.parametrize("name", sorted(FUNCTIONS))
def test_argument_checking(name, fx):
    function = getattr(elf, name)
    with pytest.raises(TypeError):
        function()
    with pytest.raises(TypeError):
        function(str(fx.norpath), str(fx.norpath))
    with pytest.raises(TypeError):
        function(42)
    with pytest.raises(TypeError):
        function(path=str(fx.norpath))
    with pytest.raises(ValueError):
        function(str(fx.norpath) + "\0x")


@pytest.mark.parametrize("form", [str, os.fsencode, pathlib.Path])
def test_path_forms(fx, form):
    path = form(fx.runpath)
    assert elf.getType(path) == elf.ET_DYN
    assert elf.getRPATH(path) == "/opt/runpath"
    assert elf.inspect(path) == elf.inspect(str(fx.runpath))
    assert elf.hasUnresolvedSymbols(path) is False


def test_undecodable_names_round_trip(fx, tmp_path):
    raw = os.path.join(os.fsencode(tmp_path), b"lib\xff.so")
    with open(raw, "wb") as f:
        f.write(fx.rpath.read_bytes())
    assert elf.getRPATH(raw) == "/opt/rpath"
    assert elf.getRPATH(os.fsdecode(raw)) == "/opt/rpath"
    # Texts come back decoded like file names: encoding gives the bytes again.
    assert os.fsencode(elf.getRPATH(fx.raw_rpath)) == b"/opt/\xff\xfe"


@pytest.mark.parametrize("name", sorted(set(FUNCTIONS) - {"hasUnresolvedSymbols"}))
def test_missing_file_raises_os_error(name, tmp_path):
    with pytest.raises(FileNotFoundError) as caught:
        getattr(elf, name)(tmp_path / "missing")
    assert caught.value.errno == 2
    assert caught.value.filename is None


SPECIAL_FILE_CHECK = """
import elf, sys
for path in sys.argv[1:]:
    for name in sorted(elf.__dict__):
        function = getattr(elf, name)
        if not callable(function) or name == "error":
            continue
        try:
            result = repr(function(path))
        except elf.error as error:
            result = "elf.error " + str(error)
        except OSError as error:
            result = type(error).__name__
        print(path.rsplit("/", 1)[-1], name, result.replace(path, "PATH"))
"""


def test_files_that_are_not_regular(tmp_path):
    # Nothing may wait on a FIFO that has no writer, or on any other special file.
    os.mkfifo(tmp_path / "fifo")
    with socket.socket(socket.AF_UNIX) as listener:
        listener.bind(str(tmp_path / "socket"))
    (tmp_path / "directory").mkdir()
    os.symlink("/dev/null", tmp_path / "device")
    paths = [tmp_path / name for name in ("fifo", "directory", "device", "socket")]
    result = in_child(SPECIAL_FILE_CHECK, *paths, timeout=60)
    assert result.returncode == 0, result.stderr
    reading = {n: "elf.error error initializing elf file" for n in ("getDynSym", "getRPATH", "getType", "hasDebug", "stripped")}
    expected = []
    for path in paths:
        kind = path.name
        answers = dict(reading, inspect="None", hasUnresolvedSymbols="'PATH: not a regular file'")
        if kind == "socket":  # a socket cannot be opened at all
            answers.update({n: "OSError" for n in reading}, inspect="OSError")
        expected += [f"{kind} {name} {answers[name]}" for name in sorted(answers)]
    assert result.stdout.splitlines() == expected


def test_import_from_a_fresh_interpreter():
    # Import in a process of its own: a failing initialisation would show here.
    result = subprocess.run(["/usr/bin/python3", "-c", "import elf; print(elf.ET_CORE)"],
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    assert result.stdout == "4\n"


def test_staged_module():
    # `make` stages before `make check` runs the tests; a bare build tree has no stage.
    stage = os.environ.get("ELF_TEST_STAGE")
    if not stage or not os.path.isdir(stage):
        pytest.skip("no staged tree")
    result = subprocess.run(["/usr/bin/python3", "-c", "import elf; print(elf.__file__)"],
                            capture_output=True, text=True, env=dict(os.environ, PYTHONPATH=stage))
    assert result.returncode == 0, result.stderr
    staged = pathlib.Path(result.stdout.strip())
    assert staged.parent == pathlib.Path(stage)
    assert (staged.parent / "elf-stubs" / "__init__.pyi").exists()


def test_manual_page():
    page = pathlib.Path(__file__).resolve().parent.parent / "elf.3"
    result = subprocess.run(["mandoc", "-T", "lint", str(page)], capture_output=True, text=True)
    # Whether the machine's manual database knows the pages referred to is not the page's fault.
    problems = [line for line in (result.stdout + result.stderr).splitlines() if "mandoc.db" not in line]
    assert problems == [] and result.returncode == 0, result.stdout + result.stderr
    text = page.read_text()
    for name in FUNCTIONS:
        assert f"elf.{name}(path)" in text
