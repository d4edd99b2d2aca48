# SPDX-License-Identifier: MIT
"""-s runs the strip program found through PATH on each copy, in a child."""
import os

import pytest

from install_helpers import base_env, mode_of, write

STAND_IN = """#!/bin/sh
# stand-in strip: records its arguments and the mode it found, then "strips"
printf '%s\\n' "$#" "$@" >> "{log}"
stat -c %a "$1" >> "{log}"
echo stripped >> "$1"
exit {status}
"""


def stand_in(tmp_path, status=0):
    bin_dir = tmp_path / "bin"
    bin_dir.mkdir(exist_ok=True)
    log = tmp_path / "strip.log"
    script = bin_dir / "strip"
    script.write_text(STAND_IN.format(log=log, status=status))
    script.chmod(0o755)
    env = base_env(PATH=f"{bin_dir}:/usr/bin:/bin")
    return env, log


def test_strip_runs_on_the_copy_before_its_final_mode(run, tmp_path):
    env, log = stand_in(tmp_path)
    write(tmp_path / "prog", "binary\n")
    status, out, err = run("-s", "-m", "755", "prog", "x", env=env)
    assert (status, out, err) == (0, "", "")
    # one argument, the destination; the copy still had mode 0600 then
    assert log.read_text() == "1\nx\n600\n"
    assert (tmp_path / "x").read_text() == "binary\nstripped\n"
    assert mode_of(tmp_path / "x") == 0o755
    assert (tmp_path / "prog").read_text() == "binary\n"


def test_strip_then_times(run, tmp_path):
    env, log = stand_in(tmp_path)
    write(tmp_path / "prog")
    os.utime(tmp_path / "prog", ns=(1_000_000_000_111_222_333, 1_000_000_000_444_555_666))
    assert run("-s", "-p", "prog", "x", env=env)[0] == 0
    st = os.stat(tmp_path / "x")
    assert (st.st_atime_ns, st.st_mtime_ns) == (1_000_000_000_111_222_000,
                                                1_000_000_000_444_555_000)


def test_destination_beginning_with_dash_is_not_an_option(run, tmp_path):
    env, log = stand_in(tmp_path)
    write(tmp_path / "prog")
    status, out, err = run("-s", "--", "prog", "-x", env=env)
    assert (status, err) == (0, "")
    assert log.read_text() == "1\n./-x\n600\n"
    assert (tmp_path / "-x").read_text().endswith("stripped\n")


def test_failing_strip_ends_the_run(run, tmp_path):
    env, log = stand_in(tmp_path, status=1)
    write(tmp_path / "a")
    write(tmp_path / "b")
    (tmp_path / "d").mkdir()
    status, out, err = run("-s", "a", "b", "d", env=env)
    assert (status, out, err) == (1, "", "install: strip process terminated abnormally\n")
    assert os.listdir(tmp_path / "d") == ["a"]
    assert log.read_text() == "1\nd/a\n600\n"


def test_missing_strip(run, tmp_path):
    write(tmp_path / "a")
    empty = tmp_path / "empty"
    empty.mkdir()
    status, out, err = run("-s", "a", "x", env=base_env(PATH=str(empty)))
    assert status == 1
    assert err == ("install: cannot run strip: No such file or directory\n"
                   "install: strip process terminated abnormally\n")


def test_verbose_output_is_written_once(run, tmp_path):
    # the child must not flush the parent's pending output again
    env, log = stand_in(tmp_path)
    write(tmp_path / "a")
    write(tmp_path / "b")
    (tmp_path / "d").mkdir()
    status, out, err = run("-v", "-s", "a", "b", "d", env=env)
    assert (status, err) == (0, "")
    assert out == "`a' -> `d/a'\n`b' -> `d/b'\n"


@pytest.mark.parametrize("action,args,message", [
    ('rm "$1"; ln -s nowhere "$1"', ["-p"], "install: cannot set time stamps for `x': No such file or directory\n"),
    ('rm "$1"', [], "install: cannot change permissions of `x': No such file or directory\n"),
])
def test_failures_after_strip(run, tmp_path, action, args, message):
    bin_dir = tmp_path / "bin"
    bin_dir.mkdir()
    (bin_dir / "strip").write_text(f"#!/bin/sh\n{action}\n")
    (bin_dir / "strip").chmod(0o755)
    write(tmp_path / "f")
    status, out, err = run("-s", *args, "f", "x", env=base_env(PATH=f"{bin_dir}:/usr/bin:/bin"))
    assert (status, out, err) == (1, "", message)


def test_fork_failure_is_fatal(public_tmp, public_install):
    import resource
    from install_helpers import Runner, is_root
    write(public_tmp / "f", mode=0o644)
    os.chmod(public_tmp, 0o777)

    def no_processes():
        if is_root:
            os.setgroups([])
            os.setgid(65534)
            os.setuid(65534)
        resource.setrlimit(resource.RLIMIT_NPROC, (0, 0))

    # the 32-bit leak checker waits forever for a tracer thread it may not start here
    status, out, err = Runner(public_tmp, public_install)(
        "-s", "f", "x", env=base_env(ASAN_OPTIONS="detect_leaks=0"), preexec=no_processes)
    assert status == 1
    assert err == "install: fork system call failed: Resource temporarily unavailable\n"


# What a strip (or any writer of the directory) may leave under the copy's name.
SWAPS = {
    "symbolic link": 'rm "$1"; ln -s "{victim}" "$1"',
    "hard link elsewhere": 'rm "$1"; ln "{victim}" "$1"',
    "other file": 'rm "$1"; cp "{victim}" "$1"',
}


@pytest.mark.parametrize("swap", SWAPS)
@pytest.mark.parametrize("args", [["-m", "4755"], ["-o", "65534"], ["-g", "65534"],
                                  ["-o", "65534", "-g", "65534", "-m", "4755"]],
                         ids=["mode", "owner", "group", "all"])
def test_owner_and_mode_never_reach_what_replaced_the_copy(run, tmp_path, swap, args):
    victim = write(tmp_path / "victim", "elsewhere\n", mode=0o644)
    before = os.lstat(victim)
    bin_dir = tmp_path / "bin"
    bin_dir.mkdir()
    (bin_dir / "strip").write_text("#!/bin/sh\n" + SWAPS[swap].format(victim=victim) + "\n")
    (bin_dir / "strip").chmod(0o755)
    write(tmp_path / "f")
    status, out, err = run("-s", *args, "f", "x", env=base_env(PATH=f"{bin_dir}:/usr/bin:/bin"))
    assert (status, out) == (1, "")
    assert err == "install: `x' was replaced after it was copied; its owner and mode are not set\n"
    after = os.lstat(victim)
    assert (after.st_mode, after.st_uid, after.st_gid) == (before.st_mode, before.st_uid,
                                                           before.st_gid)


@pytest.mark.skipif(os.geteuid() != 0, reason="needs root to give files away")
def test_owner_and_mode_go_on_the_stripped_copy(run, tmp_path):
    env, log = stand_in(tmp_path)
    write(tmp_path / "prog")
    status, out, err = run("-s", "-o", "65534", "-g", "65534", "-m", "4755", "prog", "x", env=env)
    assert (status, out, err) == (0, "", "")
    st = os.lstat(tmp_path / "x")
    assert (st.st_uid, st.st_gid, mode_of(tmp_path / "x")) == (65534, 65534, 0o4755)
    assert (tmp_path / "x").read_text() == "data\nstripped\n"
