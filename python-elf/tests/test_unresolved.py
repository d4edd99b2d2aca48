# SPDX-License-Identifier: MIT
import os
import signal
import subprocess
import sys
import time

import pytest

import elf
from helpers import FOREIGN, FOREIGN_CLASS, LONG_NAME, in_child


def test_loadable_library(fx):
    assert elf.hasUnresolvedSymbols(fx.versioned) is False
    assert elf.hasUnresolvedSymbols("libc.so.6") is False  # the loader searches bare names


@pytest.mark.parametrize("name, part", [
    ("unresolved", "undefined symbol: missing_function"),
    ("needs_gone", "libgone.so: cannot open shared object file"),
    ("user", "libversioned.so.1: cannot open shared object file"),
    (FOREIGN, f"wrong ELF class: {FOREIGN_CLASS}"),
    ("ctor_exit", "loading ended with exit status 3"),
    ("ctor_kill", "loading ended by signal 9"),
    ("ctor_crash", "loading ended by signal 11"),
])
def test_loader_message(fx, name, part):
    message = elf.hasUnresolvedSymbols(getattr(fx, name))
    assert type(message) is str and part in message


def test_missing_and_foreign_files(fx, tmp_path):
    missing = tmp_path / "missing.so"
    message = elf.hasUnresolvedSymbols(missing)
    assert str(missing) in message and "No such file" in message
    assert type(elf.hasUnresolvedSymbols(fx.text)) is str
    assert type(elf.hasUnresolvedSymbols(fx.outer)) is str


def test_library_never_enters_this_process(fx):
    for name in ("versioned", "unresolved", "ctor_exit"):
        elf.hasUnresolvedSymbols(getattr(fx, name))
    with open("/proc/self/maps") as maps:
        mapped = maps.read()
    for name in ("versioned", "unresolved", "ctor_exit"):
        assert str(getattr(fx, name)) not in mapped


def test_message_longer_than_a_pipe(fx):
    result = in_child("import elf, sys; m = elf.hasUnresolvedSymbols(sys.argv[1]); print(len(m), m.endswith(sys.argv[2]))",
                      fx.long_name, LONG_NAME)
    assert result.returncode == 0, result.stderr
    length, ends = result.stdout.split()
    assert int(length) > 70000 and ends == "True"


@pytest.mark.parametrize("length, expected", [
    (1000, "short message"),  # more promised than sent: what arrived is the message
    (5, "short"),             # less: the rest is dropped
    (0, "loading ended with exit status 1"),
])
def test_length_field_is_not_trusted(fx, length, expected):
    result = in_child("import elf, sys; print(elf.hasUnresolvedSymbols(sys.argv[1]))", fx.ctor_lies,
                      ELF_TEST_LENGTH=str(length))
    assert result.returncode == 0, result.stderr
    assert result.stdout == expected + "\n"


def test_child_runs_nothing_of_the_interpreter(fx):
    # Buffered output and exit handlers of the interpreter must not run twice.
    code = ("import atexit, elf, sys\n"
            "atexit.register(lambda: print('exit handler'))\n"
            "sys.stdout.write('buffered ')\n"
            "for path in sys.argv[1:]:\n"
            "    elf.hasUnresolvedSymbols(path)\n")
    result = in_child(code, fx.versioned, fx.unresolved, fx.ctor_exit)
    assert result.returncode == 0, result.stderr
    assert result.stdout == "buffered exit handler\n"


def test_crash_handlers_stay_in_the_interpreter(fx):
    # With the interpreter's crash handler on, a crash while loading must
    # still end the child silently, with the signal reported.
    code = "import elf, sys; print(elf.hasUnresolvedSymbols(sys.argv[1]))"
    result = subprocess.run([sys.executable, "-X", "faulthandler", "-c", code, str(fx.ctor_crash)],
                            capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    assert result.stdout.startswith("loading ended by signal 11")
    assert result.stderr == ""


def test_no_pipe_raises_os_error(fx):
    # With every descriptor in use the pipe cannot be made.
    code = ("import elf, errno, resource, sys\n"
            "resource.setrlimit(resource.RLIMIT_NOFILE, (64, resource.getrlimit(resource.RLIMIT_NOFILE)[1]))\n"
            "held = []\n"
            "try:\n"
            "    while True:\n"
            "        held.append(open('/dev/null'))\n"
            "except OSError:\n"
            "    pass\n"
            "try:\n"
            "    elf.hasUnresolvedSymbols(sys.argv[1])\n"
            "except OSError as e:\n"
            "    print(errno.errorcode[e.errno], e.filename)\n")
    result = in_child(code, fx.versioned)
    assert result.returncode == 0, result.stderr
    assert result.stdout == "EMFILE None\n"


def test_load_check_ends_with_its_caller(fx, tmp_path):
    # A load that never ends must not outlive the interpreter waiting for it.
    pid_file = tmp_path / "pid"
    child = None
    caller = subprocess.Popen([sys.executable, "-c", "import elf, sys; elf.hasUnresolvedSymbols(sys.argv[1])",
                               str(fx.ctor_wait)], env=dict(os.environ, ELF_TEST_PID_FILE=str(pid_file)))
    try:
        deadline = time.monotonic() + 60
        while not pid_file.exists():
            assert caller.poll() is None and time.monotonic() < deadline, "the load never started"
            time.sleep(0.01)
        child = int(pid_file.read_text())
        assert running(child)
        caller.kill()
        caller.wait(timeout=60)
        deadline = time.monotonic() + 60
        while running(child):
            assert time.monotonic() < deadline, "the load check outlived its caller"
            time.sleep(0.01)
    finally:
        caller.kill()
        caller.wait()
        if child is not None and running(child):
            os.kill(child, signal.SIGKILL)


def running(pid):
    """Whether pid is a live process (an unreaped zombie is not)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, ProcessLookupError):  # gone before, or while, its entry is read
        return False
