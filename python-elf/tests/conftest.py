# SPDX-License-Identifier: MIT
from pathlib import Path
from types import SimpleNamespace

import pytest

import elfpatch
import helpers
from helpers import AR, CC, FIXTURES, LONG_NAME, STRIP, patched, run, shared
from required_settings import stop_unless_set


def pytest_configure(config):
    stop_unless_set("the elf tests", (), "make check, or ctest -L python-elf in the build tree",
                    helpers.missing_settings())


@pytest.fixture(scope="session")
def fx(tmp_path_factory):
    d = tmp_path_factory.mktemp("fixtures")
    f = SimpleNamespace(dir=d)

    f.runpath = shared("librunpath.so", "plain.c", "-Wl,--enable-new-dtags,-rpath,/opt/runpath", cwd=d)
    f.rpath = shared("librpath.so", "plain.c", "-Wl,--disable-new-dtags,-rpath,/opt/rpath", cwd=d)
    f.norpath = shared("libnorpath.so", "plain.c", cwd=d)
    # The linker writes one of the two tags; the other is made from the
    # soname entry, whose text is chosen to be the wanted run path.
    both_equal = shared("libboth-equal.so", "plain.c", "-Wl,--disable-new-dtags,-rpath,/opt/same",
                        "-Wl,-soname,/opt/same", cwd=d)
    patched(both_equal, both_equal, lambda data: elfpatch.set_dynamic_tag(data, 14, 29))
    f.both_equal = both_equal
    both_different = shared("libboth-different.so", "plain.c", "-Wl,--disable-new-dtags,-rpath,/opt/one",
                            "-Wl,-soname,/opt/two", cwd=d)
    patched(both_different, both_different, lambda data: elfpatch.set_dynamic_tag(data, 14, 29))
    f.both_different = both_different
    f.raw_rpath = shared("librawpath.so", "plain.c", b"-Wl,-rpath,/opt/\xff\xfe", cwd=d)

    f.versioned = shared("libversioned.so", "versioned.c", "-Wl,-soname,libversioned.so.1",
                         f"-Wl,--version-script={FIXTURES / 'versioned.map'}", cwd=d)
    f.user = shared("libuser.so", "user.c", "-L.", "-lversioned", "-Wl,-soname,libuser.so.2", cwd=d)

    f.dynsym = shared("libdynsym.so", "dynsym.c", cwd=d)

    def bindings(data):
        elfpatch.set_symbol_binding(data, "local_function", 0)
        elfpatch.set_symbol_binding(data, "binding3_function", 3)
        elfpatch.set_symbol_binding(data, "unique_function", 10)
    f.dynsym_bindings = patched(f.dynsym, d / "libdynsym-bindings.so", bindings)

    f.debug = shared("libdebug.so", "plain.c", "-g", cwd=d)
    f.debug_stripped = d / "libdebug-stripped.so"
    run(STRIP, "--strip-debug", "-o", f.debug_stripped, f.debug, cwd=d)
    f.all_stripped = d / "libdebug-all-stripped.so"
    run(STRIP, "--strip-all", "-o", f.all_stripped, f.debug, cwd=d)

    f.lib32 = shared("lib32.so", "user32.c", "-m32", cwd=d)
    f.lib64 = shared("lib64.so", "user32.c", "-m64", cwd=d)
    run(CC, "-m64", "-c", "-o", "obj64.o", FIXTURES / "plain.c", cwd=d)
    run(CC, "-m32", "-c", "-o", "obj32.o", FIXTURES / "plain.c", cwd=d)
    f.obj64 = d / "obj64.o"
    f.obj32 = d / "obj32.o"
    f.program = d / "program"
    run(CC, "-no-pie", "-o", f.program, FIXTURES / "program.c", cwd=d)

    (d / "notes.txt").write_text("not an object\n")
    f.inner = d / "inner.a"
    run(AR, "rcS", f.inner, "obj32.o", "libversioned.so", cwd=d)
    f.outer = d / "outer.a"
    run(AR, "rcS", f.outer, "obj64.o", "notes.txt", "inner.a", cwd=d)
    f.empty = d / "empty.a"
    f.empty.write_bytes(b"!<arch>\n")
    f.text = d / "notes.txt"

    f.unresolved = shared("libunresolved.so", "unresolved.c", cwd=d)
    gone = shared("libgone.so", "gone.c", "-Wl,-soname,libgone.so", cwd=d)
    f.needs_gone = shared("libneeds-gone.so", "needs_gone.c", "-L.", "-lgone", cwd=d)
    gone.unlink()
    (d / "long.c").write_text(f"extern int {LONG_NAME}(void);\nint calls_long(void) {{ return {LONG_NAME}(); }}\n")
    f.long_name = d / "liblong.so"
    run(CC, "-shared", "-fPIC", "-o", f.long_name, d / "long.c", cwd=d)
    f.ctor_exit = shared("libctor-exit.so", "ctor_exit.c", cwd=d)
    f.ctor_kill = shared("libctor-kill.so", "ctor_kill.c", cwd=d)
    f.ctor_crash = shared("libctor-crash.so", "ctor_crash.c", cwd=d)
    f.ctor_lies = shared("libctor-lies.so", "ctor_lies.c", cwd=d)
    f.ctor_wait = shared("libctor-wait.so", "ctor_wait.c", cwd=d)
    return f


@pytest.fixture
def copy(fx, tmp_path):
    """copy(source, patch) -> path of a patched copy of a fixture."""
    counter = [0]

    def make(source, patch):
        counter[0] += 1
        return patched(source, tmp_path / f"patched{counter[0]}-{Path(source).name}", patch)
    return make


@pytest.fixture(scope="session")
def readelf():
    return helpers.READELF


@pytest.fixture(scope="session")
def strip_program():
    return STRIP
