import ast
import os
import pathlib
import subprocess

import pytest

import elf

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


def test_stub_matches_module():
    stub = pathlib.Path(elf.__file__).with_name("elf.pyi")
    tree = ast.parse(stub.read_text())
    functions = {n.name: ast.get_docstring(n) for n in tree.body if isinstance(n, ast.FunctionDef)}
    assert functions == FUNCTIONS
    names = {t.target.id for t in tree.body if isinstance(t, ast.AnnAssign)}
    assert names == set(CONSTANTS)
    assert any(isinstance(n, ast.ClassDef) and n.name == "error" for n in tree.body)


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


def test_directory_cannot_be_read(tmp_path):
    for name in ("getType", "getDynSym", "getRPATH", "hasDebug", "stripped"):
        with pytest.raises(elf.error) as caught:
            getattr(elf, name)(tmp_path)
        assert str(caught.value) == "error initializing elf file"
    assert elf.inspect(tmp_path) is None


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
