# SPDX-License-Identifier: MIT
"""The data copy as install drives it: system calls, holes, a full file system."""
import os
import re
import shutil
import subprocess

import pytest

from install_helpers import INSTALL, base_env, is_root, mode_of, write

have_strace = shutil.which("strace") is not None


def strace_install(tmp_path, *args, calls="read,write,lseek,ftruncate"):
    log = tmp_path / "trace"
    p = subprocess.run(["strace", "-o", str(log), "-y", "-e", "trace=" + calls, INSTALL, *args],
                       cwd=tmp_path, env=base_env(ASAN_OPTIONS="detect_leaks=0"),  # no leak check under ptrace
                       capture_output=True, text=True, timeout=60)
    if p.returncode != 0 and ("ptrace" in p.stderr.lower() or not log.exists()):
        pytest.skip("strace cannot trace here: " + p.stderr.strip())
    assert p.returncode == 0, p.stderr
    return log.read_text().splitlines()


def calls_on(lines, call, path):
    pattern = re.compile(r"^%s\(\d+<%s>" % (call, re.escape(str(path))))
    return [line for line in lines if pattern.match(line)]


@pytest.mark.skipif(not have_strace, reason="strace is not installed")
@pytest.mark.parametrize("size,reads,writes", [(0, 0, 0), (100, 1, 1), (5000, 1, 1)])
def test_small_files_take_one_read_and_one_write(tmp_path, size, reads, writes):
    src = write(tmp_path / "src", "x" * size)
    lines = strace_install(tmp_path, "src", "dst")
    dst = tmp_path / "dst"
    assert len(calls_on(lines, "read", src)) == reads
    assert len(calls_on(lines, "write", dst)) == writes
    assert dst.read_text() == "x" * size


@pytest.mark.skipif(not have_strace, reason="strace is not installed")
@pytest.mark.parametrize("source_mode", [0o666, 0o644, 0o400])
def test_new_file_is_private_while_its_data_is_written(tmp_path, source_mode):
    # created with the source's bits limited to 0600, whatever -m asks for at the end
    write(tmp_path / "src", "secret\n", mode=source_mode)
    lines = strace_install(tmp_path, "-m", "644", "src", "dst", calls="open,openat")
    # (a 32-bit build opens with O_LARGEFILE too)
    created = [m.group(1) for m in
               (re.search(r'"dst", O_WRONLY\|O_CREAT\|O_EXCL(?:\|O_LARGEFILE)?, (0\d*)\)', line)
                for line in lines)
               if m]
    assert created == ["0%o" % (source_mode & 0o600)]
    assert mode_of(tmp_path / "dst") == 0o644


def make_sparse(path, size, pieces):
    with open(path, "wb") as f:
        f.truncate(size)
        for offset, length in pieces:
            f.seek(offset)
            f.write(os.urandom(length))


def allocated(path):
    return os.stat(path).st_blocks * 512


@pytest.mark.parametrize("pieces,size", [
    ([(0, 1 << 20)], 256 << 20),                      # data, then a long final hole
    ([(100 << 20, 4096), (200 << 20, 1 << 20)], 256 << 20),
    ([(256 << 20, 1 << 20)], (256 << 20) + (1 << 20)),  # hole first, data last
    ([(1 << 20, 4096), (4 << 30, 4096)], (4 << 30) + 4096),  # data past 4 GiB
])
def test_sparse_files_keep_their_holes(run, tmp_path, pieces, size):
    make_sparse(tmp_path / "sparse", size, pieces)
    if allocated(tmp_path / "sparse") >= size:
        pytest.skip("this file system does not keep holes")
    assert run("sparse", "copy") == (0, "", "")
    assert os.path.getsize(tmp_path / "copy") == size
    assert allocated(tmp_path / "copy") <= allocated(tmp_path / "sparse")
    with open(tmp_path / "sparse", "rb") as a, open(tmp_path / "copy", "rb") as b:
        for offset, length in pieces:
            a.seek(offset)
            b.seek(offset)
            assert a.read(length) == b.read(length)


def test_dense_file_with_zero_blocks_is_written_whole(run, tmp_path):
    data = os.urandom(8192) + bytes(1 << 20) + os.urandom(100)
    (tmp_path / "dense").write_bytes(data)
    os.fsync(os.open(tmp_path / "dense", os.O_RDONLY))
    assert run("dense", "copy")[0] == 0
    assert (tmp_path / "copy").read_bytes() == data
    assert allocated(tmp_path / "copy") >= len(data) - 4096


@pytest.fixture
def small_tmpfs(tmp_path):
    if not is_root:
        pytest.skip("mounting a tmpfs needs root")
    mnt = tmp_path / "mnt"
    mnt.mkdir()
    p = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", str(mnt)],
                       capture_output=True, text=True)
    if p.returncode != 0:
        pytest.skip("cannot mount a tmpfs: " + p.stderr.strip())
    yield mnt
    subprocess.run(["umount", str(mnt)], check=True)


def test_full_file_system_reports_writing_and_loses_no_backup(run, tmp_path, small_tmpfs):
    (tmp_path / "big").write_bytes(os.urandom(2 << 20))
    (small_tmpfs / "dest").write_text("the old contents\n")
    status, out, err = run("-b", "big", small_tmpfs / "dest")
    assert status == 1
    assert err == f"install: writing `{small_tmpfs}/dest': No space left on device\n"
    # the backup was put back over the failed copy
    assert (small_tmpfs / "dest").read_text() == "the old contents\n"
    assert sorted(os.listdir(small_tmpfs)) == ["dest"]
    # without a backup: the same failure, nothing else left behind
    status, out, err = run("big", small_tmpfs / "other")
    assert status == 1
    assert err == f"install: writing `{small_tmpfs}/other': No space left on device\n"


@pytest.mark.parametrize("args", [[], ["-S", ".old"]], ids=["plain", "backup"])
def test_full_file_system_keeps_the_destination_it_would_replace(run, tmp_path, small_tmpfs, args):
    (tmp_path / "big").write_bytes(os.urandom(2 << 20))
    (small_tmpfs / "dest").write_text("the old contents\n")
    status, out, err = run(*args, "big", small_tmpfs / "dest")
    assert (status, err) == (1, f"install: writing `{small_tmpfs}/dest': No space left on device\n")
    # the copy went to a temporary name, removed again; the old file never left
    assert (small_tmpfs / "dest").read_text() == "the old contents\n"
    assert os.listdir(small_tmpfs) == ["dest"]


@pytest.mark.skipif(not have_strace, reason="strace is not installed")
def test_files_into_a_directory_take_no_call_by_name_after_the_data(tmp_path):
    # the mode goes on through the descriptor; the created name is known from it
    for name in ("a", "b"):
        write(tmp_path / name, "x" * 100)
    (tmp_path / "d").mkdir()
    # every call of the stat family that takes a name, whatever this platform calls it
    lines = strace_install(tmp_path, "-m", "640", "-t", "d", "a", "b",
                           calls="chmod,fchmod,fchmodat,%stat,%lstat,fsetxattr")
    after_data = [line for line in lines if '"d/' in line and "ENOENT" not in line]
    assert after_data == []
    assert [mode_of(tmp_path / "d" / n) for n in ("a", "b")] == [0o640, 0o640]


have_setfacl = shutil.which("setfacl") is not None and shutil.which("getfacl") is not None


@pytest.mark.skipif(not have_setfacl, reason="the acl tools are not installed")
@pytest.mark.parametrize("args", [["-m", "644"], ["-s", "-m", "755"]], ids=["plain", "strip"])
def test_inherited_default_acl_is_replaced_by_the_mode(tmp_path, args):
    (tmp_path / "d").mkdir()
    p = subprocess.run(["setfacl", "-d", "-m", "u::rwx,g::rwx,o::rwx,u:nobody:rwx", tmp_path / "d"],
                       capture_output=True, text=True)
    if p.returncode != 0:
        pytest.skip("no ACLs here: " + p.stderr.strip())
    if "-s" in args and shutil.which("strip") is None:
        pytest.skip("strip is not installed")
    shutil.copy("/bin/true" if "-s" in args else __file__, tmp_path / "src")
    p = subprocess.run([INSTALL, *args, "src", tmp_path / "d" / "f"], cwd=tmp_path,
                       env=base_env(), capture_output=True, text=True, timeout=60)
    assert p.returncode == 0, p.stderr
    acl = subprocess.run(["getfacl", "-cp", tmp_path / "d" / "f"], capture_output=True,
                         text=True, check=True).stdout
    assert "nobody" not in acl
    assert mode_of(tmp_path / "d" / "f") == int(args[-1], 8)
