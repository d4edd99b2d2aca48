# SPDX-License-Identifier: MIT
"""File tests on fixtures made in a temporary directory."""
import os
import pty
import socket
import stat
import subprocess
import tempfile
from pathlib import Path

import pytest

from file_times import set_times


# Why the files of 2100 could not be made, where they could not.
far_times_missing = []


@pytest.fixture(scope="module")
def files():
    with tempfile.TemporaryDirectory(prefix="vardel-test-") as top:
        yield from _fixtures(Path(top))


def _fixtures(d):
    (d / "regular").write_text("data\n")
    (d / "empty").write_text("")
    (d / "dir").mkdir()
    os.symlink("regular", d / "link")
    os.symlink("nowhere", d / "dangling")
    os.mkfifo(d / "fifo")
    sock = socket.socket(socket.AF_UNIX)
    sock.bind(str(d / "socket"))
    for name, bits in (("setuid", stat.S_ISUID), ("setgid", stat.S_ISGID)):
        (d / name).write_text("")
        os.chmod(d / name, 0o755 | bits)
    (d / "sticky").mkdir()
    os.chmod(d / "sticky", 0o1777)
    (d / "exec").write_text("")
    os.chmod(d / "exec", 0o755)
    (d / "plain").write_text("")
    os.chmod(d / "plain", 0o644)
    (d / "older").write_text("")
    (d / "newer").write_text("")
    os.utime(d / "older", ns=(1_600_000_000_000_000_100, 1_600_000_000_000_000_100))
    os.utime(d / "newer", ns=(1_600_000_000_000_000_200, 1_600_000_000_000_000_200))
    (d / "future").write_text("")
    os.utime(d / "future", ns=(1_600_000_001_000_000_000, 1_600_000_001_000_000_000))
    os.link(d / "regular", d / "hardlink")
    # sizes and times past 32 bits: 4 GiB of hole, and times of 2100 a few nanoseconds apart
    with open(d / "huge", "wb") as f:
        f.truncate(4 << 30)
    for name, ns in (("far", 4_102_444_800_000_000_100), ("farther", 4_102_444_800_000_000_200)):
        (d / name).write_text("")
        try:
            set_times(d / name, ns, ns)
        except pytest.skip.Exception as why:
            far_times_missing.append(str(why))
    yield d
    sock.close()


# operator, file, expected status
CASES = [
    ("-e", "regular", 0), ("-a", "regular", 0), ("-e", "missing", 1), ("-e", "dangling", 1),
    ("-e", "link", 0),
    ("-f", "regular", 0), ("-f", "dir", 1), ("-f", "link", 0), ("-f", "dangling", 1),
    ("-f", "fifo", 1),
    ("-d", "dir", 0), ("-d", "regular", 1),
    ("-h", "link", 0), ("-L", "link", 0), ("-h", "dangling", 0), ("-L", "dangling", 0),
    ("-h", "regular", 1), ("-L", "missing", 1),
    ("-p", "fifo", 0), ("-p", "regular", 1),
    ("-S", "socket", 0), ("-S", "fifo", 1),
    ("-s", "regular", 0), ("-s", "empty", 1), ("-s", "missing", 1), ("-s", "huge", 0),
    ("-f", "huge", 0),
    ("-u", "setuid", 0), ("-u", "setgid", 1), ("-g", "setgid", 0), ("-g", "setuid", 1),
    ("-k", "sticky", 0), ("-k", "dir", 1),
    ("-x", "exec", 0), ("-x", "plain", 1), ("-x", "dir", 0), ("-x", "missing", 1),
    ("-r", "regular", 0), ("-w", "regular", 0), ("-r", "missing", 1),
    ("-O", "regular", 0), ("-G", "regular", 0), ("-O", "missing", 1),
    ("-c", "/dev/null", 0), ("-c", "regular", 1), ("-b", "/dev/null", 1),
]


@pytest.mark.parametrize("operator,name,status", CASES, ids=lambda v: str(v))
def test_unary_file_test(run, files, operator, name, status):
    assert run(operator, str(files / name)) == (status, "")


def test_file_operand_taken_whatever_it_looks_like(run, files):
    assert run("-f", ")", cwd=files) == (1, "")
    (files / ")").write_text("")
    assert run("-f", ")", cwd=files) == (0, "")
    assert run("-e", "-o", cwd=files) == (1, "")


def test_owner_and_group_of_other_ids(run, files):
    if os.geteuid() != 0:
        pytest.skip("needs root to give a file away")
    other = files / "other"
    other.write_text("")
    os.chown(other, 12345, 12345)
    assert run("-O", str(other)) == (1, "")
    assert run("-G", str(other)) == (1, "")


# left, operator, right, status
COMPARISONS = [
    ("newer", "-nt", "older", 0), ("older", "-nt", "newer", 1), ("older", "-ot", "newer", 0),
    ("newer", "-ot", "older", 1), ("older", "-nt", "older", 1), ("older", "-ot", "older", 1),
    ("future", "-nt", "newer", 0),
    ("far", "-nt", "future", 0), ("future", "-nt", "far", 1), ("farther", "-nt", "far", 0),
    ("far", "-nt", "farther", 1),
    ("older", "-nt", "missing", 0), ("older", "-ot", "missing", 1),
    ("missing", "-nt", "older", 1), ("missing", "-ot", "older", 0),
    ("missing", "-nt", "missing", 1), ("missing", "-ot", "missing", 1),
    ("regular", "-ef", "hardlink", 0), ("regular", "-ef", "link", 0),
    ("regular", "-ef", "empty", 1), ("missing", "-ef", "missing", 1),
    ("dangling", "-ef", "dangling", 1),
]


@pytest.mark.parametrize("left,operator,right,status", COMPARISONS, ids=lambda v: str(v))
def test_binary_file_test(run, files, left, operator, right, status):
    if far_times_missing and {left, right} & {"far", "farther"}:
        pytest.skip(far_times_missing[0])
    assert run(left, operator, right, cwd=files) == (status, "")


def test_no_short_circuit_examines_every_file(run, files):
    assert run("-e", "missing", "-a", "-Q", cwd=files)[0] == 2
    assert run("-e", "regular", "-o", "-e", "missing", cwd=files) == (0, "")


def test_terminal_descriptor(program):
    def status(*operands, terminal=False):
        main, replica = pty.openpty()
        try:
            out = replica if terminal else subprocess.PIPE
            return subprocess.run([program, *operands], stdout=out, stderr=subprocess.PIPE,
                                  stdin=subprocess.DEVNULL).returncode
        finally:
            os.close(main)
            os.close(replica)

    assert status("-t", "1", terminal=True) == 0
    assert status("-t", " 1 ", terminal=True) == 0
    assert status("-t", "+1", terminal=True) == 0
    assert status("-t", "01", terminal=True) == 0
    assert status("-t", "1") == 1
    assert status("-t", "0") == 1
    assert status("-t", "-1", terminal=True) == 1
    assert status("-t", "2147483648", terminal=True) == 1
    assert status("-t", "99999999999999999999999", terminal=True) == 1
    assert status("-t", "2147483647") == 1


def test_links_only_the_c_library(program):
    if os.environ.get("VARDEL_SANITIZED") == "1":
        pytest.skip("the sanitizer build links its runtimes")
    out = subprocess.run(["readelf", "-d", program], stdout=subprocess.PIPE, check=True).stdout
    needed = [line.split(b"[")[1].split(b"]")[0] for line in out.splitlines() if b"(NEEDED)" in line]
    assert needed == [b"libc.so.6"]
