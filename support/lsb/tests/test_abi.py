# SPDX-License-Identifier: MIT
"""The interface of the 32-bit LSB programs, read from the built files: ELF
class and machine, program interpreter, needed libraries, and every C library
import at the version glibc 2.3.4 gives that name."""
import os
import re
import subprocess

import pytest

LOADER = "/lib/ld-lsb.so.3"
ERA = (2, 3, 4)
# Weak hooks of the start files: nothing defines them, and nothing needs them.
START_FILE_HOOKS = {"__gmon_start__", "_ITM_deregisterTMCloneTable", "_ITM_registerTMCloneTable"}
LIBC_CANDIDATES = ["/usr/lib/i386-linux-gnu/libc.so.6", "/usr/lib32/libc.so.6"]


def readelf(*arguments):
    return subprocess.run(["readelf", "-W", *arguments], check=True,
                          stdout=subprocess.PIPE, text=True).stdout


def glibc_version(version):
    """(2, 3, 4) for GLIBC_2.3.4; None for any other version name."""
    match = re.fullmatch(r"GLIBC_(\d+(?:\.\d+)*)", version)
    return tuple(int(part) for part in match.group(1).split(".")) if match else None


def dynamic_symbols(path):
    """(name, version or None, binding, defined) for each dynamic symbol."""
    symbols = []
    for line in readelf("--dyn-syms", path).splitlines():
        fields = line.split()
        if len(fields) < 8 or not fields[0].rstrip(":").isdigit() or fields[0] == "0:":
            continue
        name, _, version = fields[7].partition("@")
        symbols.append((name, version.lstrip("@") or None, fields[4], fields[6] != "UND",
                        fields[3], int(fields[2], 0)))
    return symbols


def imports(path):
    """What a program takes from libraries: its undefined symbols, and the data it
    holds copies of (copy relocations, defined in the program with the library's
    version; a program defines no versions of its own)."""
    return [(name, version, binding) for name, version, binding, defined, _, _ in
            dynamic_symbols(path) if not defined or version]


def era_versions(libc):
    """Each name of the C library at the newest version not newer than the era's,
    with its type and size."""
    era = {}
    for name, version, _, defined, kind, size in dynamic_symbols(libc):
        number = glibc_version(version or "")
        if not defined or number is None or number > ERA:
            continue
        if name not in era or number > glibc_version(era[name][0]):
            era[name] = (version, kind, size)
    return era


def import_problems(found, era):
    """One line for each import that glibc 2.3.4 would not have resolved as it is."""
    problems = []
    for name, version, binding in found:
        if re.fullmatch(r"__\w+_chk(_fail)?", name):
            problems.append(f"{name}@{version}: a fortify or stack-protector entry point")
        elif version is None:
            if not (binding == "WEAK" and name in START_FILE_HOOKS):
                problems.append(f"{name}: imported without a version")
        elif glibc_version(version) is None:
            problems.append(f"{name}@{version}: not a C library version")
        elif name not in era:
            problems.append(f"{name}@{version}: glibc 2.3.4 has no {name}")
        elif version != era[name][0]:
            problems.append(f"{name}@{version}: glibc 2.3.4 gives {name}@{era[name][0]}")
    return problems


@pytest.fixture(scope="module")
def libc():
    found = next((path for path in LIBC_CANDIDATES if os.path.exists(path)), None)
    if found is None:
        pytest.fail("no 32-bit C library to compare with (scripts/deps --lsb)")
    return found


@pytest.fixture(scope="module")
def era(libc):
    return era_versions(libc)


# The libraries each program needs: test and install the C library only, the cache
# generators also the platform's own GLib, Pango and GTK. A tree without the generators
# (make lsb on a machine without the 32-bit toolkits) does not name them.
NEEDED = {
    "VARDEL_TEST": {"libc.so.6"},
    "VARDEL_INSTALL": {"libc.so.6"},
    "VARDEL_SHAPERSCAN": {"libc.so.6", "libglib-2.0.so.0", "libgmodule-2.0.so.0", "libgobject-2.0.so.0",
                          "libpango-1.0.so.0"},
    "VARDEL_IMAGESCAN": {"libc.so.6", "libglib-2.0.so.0", "libgmodule-2.0.so.0"},
    "VARDEL_INPUTSCAN": {"libc.so.6", "libglib-2.0.so.0", "libgmodule-2.0.so.0", "libpango-1.0.so.0",
                         "libgtk-x11-2.0.so.0"},
}
BUILT = [name for name in NEEDED if name in ("VARDEL_TEST", "VARDEL_INSTALL") or name in os.environ]


@pytest.fixture(params=BUILT)
def program(request):
    return os.environ[request.param]


@pytest.fixture
def needed(request, program):
    return NEEDED[request.node.callspec.params["program"]]


def needed_libraries(path):
    return re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", readelf("-d", path))


def platform_names(path):
    """The names that the libraries a program needs, other than the C library, define."""
    folders = [os.path.dirname(candidate) for candidate in LIBC_CANDIDATES]
    names = set()
    for library in needed_libraries(path):
        if library == "libc.so.6":
            continue
        found = next((os.path.join(f, library) for f in folders if os.path.exists(os.path.join(f, library))), None)
        assert found, f"{library}: not among the platform's 32-bit libraries"
        names.update(name for name, _, _, defined, _, _ in dynamic_symbols(found) if defined)
    return names


def test_elf_header_and_interpreter(program):
    header = readelf("-h", program)
    assert re.search(r"Class:\s+ELF32\n", header)
    assert re.search(r"Type:\s+EXEC ", header)  # a fixed address, as the era's programs
    assert re.search(r"Machine:\s+Intel 80386\n", header)
    interpreters = re.findall(r"\[Requesting program interpreter: (.*)\]", readelf("-l", program))
    assert interpreters == [LOADER]


def test_dynamic_section(program, needed):
    dynamic = readelf("-d", program)
    assert sorted(needed_libraries(program)) == sorted(needed)
    # the era's loaders find symbols through the SysV hash table, and know no other
    assert re.search(r"\(HASH\)", dynamic)
    # without it the C library gives the program glibc 2.0's stdio records
    assert any(name == "_IO_stdin_used" and defined
               for name, _, _, defined, _, _ in dynamic_symbols(program))


def test_every_import_has_its_glibc_2_3_4_version(program, era):
    found = imports(program)
    assert found, "no imports read"
    # GLib, Pango and GTK give their names without versions; only their own names may be so.
    theirs = platform_names(program)
    problems = import_problems([f for f in found if not (f[1] is None and f[0] in theirs)], era)
    assert not problems, "\n".join(problems)


def test_symbol_list_matches_the_c_library(era, libc):
    """The stub's list: the era's version of each name, the real size of each data
    object (a copy relocation takes its size from the stub), and each second name of
    an object where the library has it."""
    problems = []
    addresses = {}
    for line in readelf("--dyn-syms", libc).splitlines():
        fields = line.split()
        if len(fields) >= 8 and fields[6] != "UND":
            addresses.setdefault(fields[7].partition("@")[0], fields[1])
    with open(os.environ["VARDEL_LSB_SYMBOLS"]) as listing:
        for line in listing:
            if line.startswith("#") or not line.strip():
                continue
            name, version, *size = line.split()
            if len(size) == 2:
                size, target = size[:1], size[1]
                if addresses.get(name) is None or addresses.get(name) != addresses.get(target):
                    problems.append(f"{name}: not another name of {target} in the C library")
            real = era.get(name)
            if real is None:
                problems.append(f"{name}: glibc 2.3.4 has no {name}")
                continue
            if version != real[0]:
                problems.append(f"{name}@{version}: glibc 2.3.4 gives {name}@{real[0]}")
            if (real[1] == "OBJECT") != bool(size) or (size and int(size[0]) != real[2]):
                problems.append(f"{name}: {real[1].lower()} of {real[2]} bytes, listed as {size}")
    assert not problems, "\n".join(problems)


def test_era_versions_of_the_c_library(era):
    # Names with several versions take the newest up to 2.3.4; later ones are absent.
    assert era["realpath"][0] == "GLIBC_2.3"
    assert era["open64"][0] == "GLIBC_2.2"
    assert era["__libc_start_main"][0] == "GLIBC_2.0"
    assert era["stdout"][1:] == ("OBJECT", 4)
    for later in ("stat", "fstatat", "utimensat", "futimens", "fdopendir", "copy_file_range",
                  "__stack_chk_fail", "__stat64_time64", "fcntl64"):
        assert later not in era, later


ERA_SAMPLE = {"realpath": ("GLIBC_2.3", "FUNC", 0), "open64": ("GLIBC_2.2", "FUNC", 0),
              "malloc": ("GLIBC_2.0", "FUNC", 0)}


# imports, problems reported
DRIFT_CASES = [
    ([("malloc", "GLIBC_2.0", "GLOBAL"), ("open64", "GLIBC_2.2", "GLOBAL"),
      ("__gmon_start__", None, "WEAK")], []),
    ([("realpath", "GLIBC_2.0", "GLOBAL")], ["realpath@GLIBC_2.0: glibc 2.3.4 gives realpath@GLIBC_2.3"]),
    ([("open64", "GLIBC_2.34", "GLOBAL")], ["open64@GLIBC_2.34: glibc 2.3.4 gives open64@GLIBC_2.2"]),
    ([("utimensat", "GLIBC_2.6", "GLOBAL")], ["utimensat@GLIBC_2.6: glibc 2.3.4 has no utimensat"]),
    ([("acl_get_file", "ACL_1.0", "GLOBAL")], ["acl_get_file@ACL_1.0: not a C library version"]),
    ([("__printf_chk", "GLIBC_2.3.4", "GLOBAL"), ("__stack_chk_fail", "GLIBC_2.4", "GLOBAL")],
     ["__printf_chk@GLIBC_2.3.4: a fortify or stack-protector entry point",
      "__stack_chk_fail@GLIBC_2.4: a fortify or stack-protector entry point"]),
    ([("malloc", None, "GLOBAL"), ("__gmon_start__", None, "GLOBAL")],
     ["malloc: imported without a version", "__gmon_start__: imported without a version"]),
]


@pytest.mark.parametrize("found,problems", DRIFT_CASES)
def test_drift_is_named(found, problems):
    assert import_problems(found, ERA_SAMPLE) == problems
