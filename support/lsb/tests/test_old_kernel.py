# SPDX-License-Identifier: MIT
"""The LSB programs on a kernel without the 64-bit time calls: the file tests
and the time stamps of install -p fall back to the older calls."""
import os
import subprocess

import pytest


def run(*command, cwd):
    wrapper = os.environ.get("VARDEL_OLD_KERNEL")
    if not wrapper:
        pytest.fail("VARDEL_OLD_KERNEL is not set (run through ctest)")
    done = subprocess.run([wrapper, *command], cwd=cwd, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, env=dict(os.environ, LC_ALL="C"))
    return done.returncode, done.stderr


@pytest.fixture
def files(tmp_path):
    (tmp_path / "regular").write_text("data\n")
    (tmp_path / "dir").mkdir()
    os.symlink("regular", tmp_path / "link")
    with open(tmp_path / "huge", "wb") as f:
        f.truncate(4 << 30)
    for name, ns in (("older", 1_600_000_000_000_000_100), ("newer", 1_600_000_000_000_000_200)):
        (tmp_path / name).write_text("")
        os.utime(tmp_path / name, ns=(ns, ns))
    return tmp_path


# operands, status
TEST_CASES = [
    (["-f", "regular"], 0), (["-d", "dir"], 0), (["-d", "regular"], 1), (["-h", "link"], 0),
    (["-f", "link"], 0), (["-e", "missing"], 1), (["-s", "huge"], 0),
    (["newer", "-nt", "older"], 0), (["older", "-nt", "newer"], 1),
    (["regular", "-ef", "link"], 0),
]


@pytest.mark.parametrize("operands,status", TEST_CASES, ids=str)
def test_file_tests(files, operands, status):
    assert run(os.environ["VARDEL_TEST"], *operands, cwd=files) == (status, "")


def test_install_keeps_times_and_mode(files):
    os.utime(files / "regular", ns=(1_000_000_123_456_789, 1_100_000_987_654_321))
    assert run(os.environ["VARDEL_INSTALL"], "-p", "-m", "640", "regular", "copy",
               cwd=files) == (0, "")
    st = os.stat(files / "copy")
    assert (st.st_atime_ns, st.st_mtime_ns) == (1_000_000_123_456_000, 1_100_000_987_654_000)
    assert st.st_mode & 0o7777 == 0o640
    assert (files / "copy").read_text() == "data\n"
