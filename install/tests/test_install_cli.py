# SPDX-License-Identifier: MIT
"""The command line of install: operand forms, messages, modes, owners, times, backups."""
import os
import stat
import threading

import pytest

from file_times import set_times, times_ns
from install_helpers import TRY, Runner, base_env, is_root, mode_of, needs_root, write

HELP = """\
Usage: install [OPTION]... [-T] SOURCE DEST
  or:  install [OPTION]... SOURCE... DIRECTORY
  or:  install [OPTION]... -t DIRECTORY SOURCE...
  or:  install [OPTION]... -d DIRECTORY...
In the first three forms, copy SOURCE to DEST or multiple SOURCE(s) to
the existing DIRECTORY, while setting permission modes and owner/group.
In the 4th form, create all components of the given DIRECTORY(ies).

Mandatory arguments to long options are mandatory for short options too.
      --backup[=CONTROL]  make a backup of each existing destination file
  -b                  like --backup but does not accept an argument
  -c                  (ignored)
  -d, --directory     treat all arguments as directory names; create all
                        components of the specified directories
  -D                  create all leading components of DEST except the last,
                        then copy SOURCE to DEST
  -g, --group=GROUP   set group ownership, instead of process' current group
  -m, --mode=MODE     set permission mode (as in chmod), instead of rwxr-xr-x
  -o, --owner=OWNER   set ownership (super-user only)
  -p, --preserve-timestamps   apply access/modification times of SOURCE files
                        to corresponding destination files
  -s, --strip         strip symbol tables
  -S, --suffix=SUFFIX  override the usual backup suffix
  -t, --target-directory=DIRECTORY  copy all SOURCE arguments into DIRECTORY
  -T, --no-target-directory  treat DEST as a normal file
  -v, --verbose       print the name of each directory as it is created
      --help     display this help and exit
      --version  output version information and exit

The backup suffix is `~', unless set with --suffix or SIMPLE_BACKUP_SUFFIX.
The version control method may be selected via the --backup option or through
the VERSION_CONTROL environment variable.  Here are the values:

  none, off       never make backups (even if --backup is given)
  numbered, t     make numbered backups
  existing, nil   numbered if numbered backups exist, simple otherwise
  simple, never   always make simple backups

Report bugs to <"""


def test_help_text(run):
    status, out, err = run("--help")
    assert (status, err) == (0, "")
    assert out.startswith(HELP)
    assert out.endswith(">.\n") and out.count("\n") == HELP.count("\n") + 1


def test_help_abbreviated_and_version(run):
    assert run("--he")[0] == 0
    status, out, err = run("--vers")
    assert (status, err) == (0, "")
    assert out.splitlines()[0] == "install (Ostrel vardel) 6.9"
    assert "Written by the vardel developers." in out


# Messages that end the run before anything is copied. "f" is a file, "d" a directory.
USAGE_ERRORS = [
    ([], "install: missing file operand\n" + TRY),
    (["f"], "install: missing destination file operand after `f'\n" + TRY),
    (["-d"], "install: missing file operand\n" + TRY),
    (["-t", "d"], "install: missing file operand\n" + TRY),
    (["-T", "f", "x", "y"], "install: extra operand `y'\n" + TRY),
    (["f", "f", "missing"], "install: target `missing' is not a directory\n"),
    (["f", "f", "f"], "install: target `f' is not a directory\n"),
    (["f", "missing/"], "install: target `missing/' is not a directory: No such file or directory\n"),
    (["f", "f/"], "install: accessing `f/': Not a directory\n"),
    (["f", "f/x"], "install: accessing `f/x': Not a directory\n"),
    (["-t", "d", "-t", "d", "f"], "install: multiple target directories specified\n"),
    (["-t", "missing", "f"], "install: accessing `missing': No such file or directory\n"),
    (["-t", "f", "f"], "install: target `f' is not a directory\n"),
    (["-d", "-s", "x"], "install: the strip option may not be used when installing a directory\n"),
    (["-d", "-t", "d", "x"], "install: target directory not allowed when installing a directory\n"),
    (["-T", "-t", "d", "f"],
     "install: Cannot combine --target-directory (-t) and --no-target-directory (-T)\n"),
    (["-m", "u+q", "f", "x"], "install: invalid mode `u+q'\n"),
    (["-m", "0778", "f", "x"], "install: invalid mode `0778'\n"),
    (["-o", "12abc", "f", "x"], "install: invalid user `12abc'\n"),
    (["-g", "no-such-group-x", "f", "x"], "install: invalid group `no-such-group-x'\n"),
    (["--bogus", "f", "x"], "install: unrecognized option '--bogus'\n" + TRY),
    (["-k", "f", "x"], "install: invalid option -- 'k'\n" + TRY),
    (["-m"], "install: option requires an argument -- 'm'\n" + TRY),
    (["--backup=bogus", "f", "x"],
     "install: invalid argument `bogus' for `backup type'\nValid arguments are:\n"
     "  - `none', `off'\n  - `simple', `never'\n  - `existing', `nil'\n"
     "  - `numbered', `t'\n" + TRY),
    (["--backup=n", "f", "x"],
     "install: ambiguous argument `n' for `backup type'\nValid arguments are:\n"
     "  - `none', `off'\n  - `simple', `never'\n  - `existing', `nil'\n"
     "  - `numbered', `t'\n" + TRY),
]


@pytest.mark.parametrize("args,message", USAGE_ERRORS)
def test_usage_errors(run, tmp_path, args, message):
    write(tmp_path / "f")
    (tmp_path / "d").mkdir()
    status, out, err = run(*args)
    assert (status, out, err) == (1, "", message)
    assert sorted(os.listdir(tmp_path)) == ["d", "f"]
    assert os.listdir(tmp_path / "d") == []


def test_version_control_from_environment_is_checked(run, tmp_path):
    write(tmp_path / "f")
    status, _, err = run("-b", "f", "x", env=base_env(VERSION_CONTROL="n"))
    assert status == 1
    assert err.startswith("install: ambiguous argument `n' for `$VERSION_CONTROL'\n")


PER_FILE_ERRORS = [
    (["missing", "x"], "install: cannot stat `missing': No such file or directory\n"),
    (["d", "x"], "install: omitting directory `d'\n"),
    (["f", "f"], "install: `f' and `f' are the same file\n"),
    (["f", "./f"], "install: `f' and `./f' are the same file\n"),
    (["f", "."], "install: `f' and `./f' are the same file\n"),
    (["-T", "f", "d"], "install: cannot overwrite directory `d' with non-directory\n"),
    (["f", "nodir/x"], "install: cannot create regular file `nodir/x': No such file or directory\n"),
    (["-p", "missing", "x"], "install: cannot stat `missing': No such file or directory\n"),
]


@pytest.mark.parametrize("args,message", PER_FILE_ERRORS)
def test_per_file_errors(run, tmp_path, args, message):
    write(tmp_path / "f", "source\n")
    (tmp_path / "d").mkdir()
    status, out, err = run(*args)
    assert (status, out, err) == (1, "", message)
    assert (tmp_path / "f").read_text() == "source\n"


def test_failure_goes_on_with_next_operand(run, tmp_path):
    write(tmp_path / "a", "a\n")
    write(tmp_path / "c", "c\n")
    (tmp_path / "d").mkdir()
    status, out, err = run("a", "missing", "c", "d")
    assert status == 1
    assert err == "install: cannot stat `missing': No such file or directory\n"
    assert sorted(os.listdir(tmp_path / "d")) == ["a", "c"]


def test_four_forms(run, tmp_path):
    write(tmp_path / "a", "a\n")
    write(tmp_path / "b", "b\n")
    (tmp_path / "d").mkdir()
    (tmp_path / "e").mkdir()
    assert run("a", "copy")[0] == 0
    assert run("a", "b", "d")[0] == 0
    assert run("-t", "e", "a", "b")[0] == 0
    assert run("--target=e", "a")[0] == 0
    assert run("-d", "x/y", "z")[0] == 0
    assert (tmp_path / "copy").read_text() == "a\n"
    assert sorted(os.listdir(tmp_path / "d")) == ["a", "b"]
    assert sorted(os.listdir(tmp_path / "e")) == ["a", "b"]
    assert (tmp_path / "x" / "y").is_dir() and (tmp_path / "z").is_dir()
    # Options may follow operands; -c is accepted and ignored.
    assert run("a", "-c", "after", "--mo=600")[0] == 0
    assert mode_of(tmp_path / "after") == 0o600
    # -T: an existing directory is never taken as the place to copy into.
    status, _, err = run("-T", "a", "e")
    assert status == 1 and "cannot overwrite directory" in err


def test_trailing_slash_on_target_directory(run, tmp_path):
    write(tmp_path / "a")
    (tmp_path / "d").mkdir()
    assert run("a", "d/")[0] == 0
    assert (tmp_path / "d" / "a").exists()


@pytest.mark.parametrize("mode_text,file_mode", [
    (None, 0o755), ("644", 0o644), ("0", 0), ("4755", 0o4755), ("u=rwx,go=rx", 0o755),
    ("a+X", 0), ("+x", 0o111), ("u=rw,g=u", 0o660), ("=", 0), ("go-w,u=rw,a+r", 0o644),
])
def test_file_modes(run, tmp_path, mode_text, file_mode):
    write(tmp_path / "f", mode=0o777)
    args = ["-m", mode_text] if mode_text is not None else []
    status, out, err = run(*args, "f", "x")
    assert (status, out, err) == (0, "", "")
    assert mode_of(tmp_path / "x") == file_mode


def test_replaces_read_only_destination_and_keeps_no_link(run, tmp_path):
    write(tmp_path / "f", "new\n")
    write(tmp_path / "x", "old\n", mode=0o444)
    os.link(tmp_path / "x", tmp_path / "other-link")
    assert run("-m", "644", "f", "x")[0] == 0
    assert (tmp_path / "x").read_text() == "new\n"
    assert (tmp_path / "other-link").read_text() == "old\n"
    # onto another hard link of the same file: the link is replaced by a copy
    os.link(tmp_path / "f", tmp_path / "f-link")
    assert run("f", "f-link")[0] == 0
    assert os.stat(tmp_path / "f").st_ino != os.stat(tmp_path / "f-link").st_ino
    assert (tmp_path / "f-link").read_text() == "new\n"


def test_symbolic_link_source_is_followed(run, tmp_path):
    write(tmp_path / "f", "target\n")
    os.symlink("f", tmp_path / "l")
    assert run("l", "x")[0] == 0
    assert not os.path.islink(tmp_path / "x")
    assert (tmp_path / "x").read_text() == "target\n"


def test_directory_operands(run, tmp_path):
    status, out, err = run("-v", "-m", "700", "-d", "a/b/c", "./p//q/", "a/../r")
    assert (status, out) == (0, "")
    assert err == ("install: creating directory `a'\n"
                   "install: creating directory `a/b'\n"
                   "install: creating directory `a/b/c'\n"
                   "install: creating directory `./p'\n"
                   "install: creating directory `./p//q/'\n"
                   "install: creating directory `a/../r'\n")
    assert mode_of(tmp_path / "a") == 0o755
    assert mode_of(tmp_path / "a" / "b") == 0o755
    assert mode_of(tmp_path / "a" / "b" / "c") == 0o700
    assert mode_of(tmp_path / "p" / "q") == 0o700
    assert mode_of(tmp_path / "r") == 0o700


def test_existing_directory_gets_mode_and_keeps_set_group_id(run, tmp_path):
    (tmp_path / "d").mkdir()
    os.chmod(tmp_path / "d", 0o2700)
    assert run("-d", "-m", "755", "d") == (0, "", "")
    assert mode_of(tmp_path / "d") == 0o2755
    assert run("-d", "-m", "g-s", "d") == (0, "", "")
    assert mode_of(tmp_path / "d") == 0o755
    assert run("-d", "-m", "2750", "d")[0] == 0
    assert mode_of(tmp_path / "d") == 0o2750


def test_directory_errors(run, tmp_path):
    write(tmp_path / "f")
    status, out, err = run("-d", "f/x/y", "f", "ok", str(tmp_path / "abs"))
    assert status == 1
    # the failing ancestor is named
    assert err == ("install: cannot create directory `f': Not a directory\n"
                   "install: cannot create directory `f': File exists\n")
    assert (tmp_path / "ok").is_dir() and (tmp_path / "abs").is_dir()


def test_directory_relative_names_from_start_directory(run, tmp_path):
    # every relative operand is resolved from where install was started
    status, _, _ = run("-d", "a/b", "c", str(tmp_path / "abs" / "x"), "a/d")
    assert status == 0
    assert sorted(os.listdir(tmp_path)) == ["a", "abs", "c"]
    assert sorted(os.listdir(tmp_path / "a")) == ["b", "d"]


def test_make_leading_directories(run, tmp_path):
    write(tmp_path / "f", "data\n")
    status, out, err = run("-v", "-D", "-m", "640", "f", "a/b/c/target")
    assert status == 0
    assert err == ("install: creating directory `a'\n"
                   "install: creating directory `a/b'\n"
                   "install: creating directory `a/b/c'\n")
    assert out == "`f' -> `a/b/c/target'\n"
    assert mode_of(tmp_path / "a" / "b" / "c") == 0o755
    assert mode_of(tmp_path / "a/b/c/target") == 0o640
    # existing ancestors are fine, absolute names too
    assert run("-D", "f", "a/b/second")[0] == 0
    assert run("-D", str(tmp_path / "f"), str(tmp_path / "abs" / "x" / "f"))[0] == 0
    assert (tmp_path / "abs/x/f").read_text() == "data\n"
    status, _, err = run("-D", "-T", "f", "f/x/y")
    assert status == 1
    assert err == "install: cannot create directory f/x/y: Not a directory\n"


@pytest.mark.parametrize("env_extra,args,backup", [
    ({}, ["-b"], "x~"),
    ({"SIMPLE_BACKUP_SUFFIX": ".orig"}, ["-b"], "x.orig"),
    ({}, ["-S", ".old"], "x.old"),
    ({"SIMPLE_BACKUP_SUFFIX": ".orig"}, ["--suffix=.s"], "x.s"),
    ({"VERSION_CONTROL": "numbered"}, ["-b"], "x.~1~"),
    ({"VERSION_CONTROL": "numbered"}, ["--backup=simple"], "x~"),
    ({}, ["--backup=t"], "x.~1~"),
    ({}, ["--backup=nil"], "x~"),
    ({"VERSION_CONTROL": "none"}, ["-b"], None),
    ({"VERSION_CONTROL": "numbered"}, [], None),
])
def test_backups(run, tmp_path, env_extra, args, backup):
    write(tmp_path / "f", "new\n")
    write(tmp_path / "x", "old\n")
    status, out, err = run("-v", *args, "f", "x", env=base_env(**env_extra))
    assert (status, err) == (0, "")
    assert (tmp_path / "x").read_text() == "new\n"
    if backup is None:
        assert out == "removed `x'\n`f' -> `x'\n"
        assert sorted(os.listdir(tmp_path)) == ["f", "x"]
    else:
        assert out == f"`f' -> `x' (backup: `{backup}')\n"
        assert (tmp_path / backup).read_text() == "old\n"
        assert sorted(os.listdir(tmp_path)) == sorted(["f", "x", backup])


def test_numbered_backups_count_up(run, tmp_path):
    write(tmp_path / "f")
    write(tmp_path / "x")
    for _ in range(3):
        assert run("--backup=numbered", "f", "x")[0] == 0
    assert sorted(os.listdir(tmp_path)) == ["f", "x", "x.~1~", "x.~2~", "x.~3~"]
    # existing numbered: numbered now that there are some
    assert run("--backup=existing", "f", "x")[0] == 0
    assert (tmp_path / "x.~4~").exists()


def test_backup_would_destroy_source(run, tmp_path):
    write(tmp_path / "x~", "source\n")
    write(tmp_path / "x", "old\n")
    status, out, err = run("--backup=simple", "x~", "x")
    assert status == 1
    assert err == "install: backing up `x' would destroy source;  `x~' not copied\n"
    assert (tmp_path / "x").read_text() == "old\n"
    assert (tmp_path / "x~").read_text() == "source\n"


def test_same_last_component_into_one_directory(run, tmp_path):
    write(tmp_path / "a" / "f", "first\n")
    write(tmp_path / "b" / "f", "second\n")
    (tmp_path / "d").mkdir()
    status, out, err = run("a/f", "b/f", "d")
    assert status == 1
    assert err == "install: will not overwrite just-created `d/f' with `b/f'\n"
    assert (tmp_path / "d" / "f").read_text() == "first\n"
    # the same source twice: the second copy would replace the first one
    status, out, err = run("-t", "d", "a/f", "a/f")
    assert status == 1
    assert err == "install: will not overwrite just-created `d/f' with `a/f'\n"
    # numbered backups keep both
    status, out, err = run("--backup=numbered", "-t", "d", "a/f", "b/f")
    assert (status, err) == (0, "")
    assert (tmp_path / "d" / "f").read_text() == "second\n"
    assert sorted(os.listdir(tmp_path / "d")) == ["f", "f.~1~", "f.~2~"]


def test_verbose_lines(run, tmp_path):
    write(tmp_path / "f")
    status, out, err = run("-v", "f", "new")
    assert (status, out, err) == (0, "`f' -> `new'\n", "")
    status, out, err = run("-v", "f", "new")
    assert (status, out, err) == (0, "removed `new'\n`f' -> `new'\n", "")


# times of 2001 and 2004, then of 2100 and 2103 (past 32-bit seconds)
@pytest.mark.parametrize("atime,mtime", [(1_000_000_123_456_789, 1_100_000_987_654_321),
                                         (4_102_444_800_123_456_789, 4_200_000_000_987_654_321)])
def test_preserve_timestamps_to_the_microsecond(run, tmp_path, atime, mtime):
    write(tmp_path / "f")
    set_times(tmp_path / "f", atime, mtime)
    if times_ns(tmp_path / "f")[1] != mtime:
        pytest.skip("this file system cannot hold the time")
    assert run("-p", "f", "x")[0] == 0
    assert times_ns(tmp_path / "x") == (atime - atime % 1000, mtime - mtime % 1000)
    # without -p the copy gets the present time
    assert run("f", "y")[0] == 0
    assert times_ns(tmp_path / "y")[1] > 1_200_000_000_000_000_000


def test_fifo_and_device_sources_become_regular_files(run, tmp_path):
    os.mkfifo(tmp_path / "fifo")

    def feed():
        with open(tmp_path / "fifo", "w") as f:
            f.write("through the pipe\n")

    writer = threading.Thread(target=feed)
    writer.start()
    status, _, err = run("fifo", "from-fifo")
    release = os.open(tmp_path / "fifo", os.O_RDONLY | os.O_NONBLOCK)  # a writer still waiting goes on
    writer.join()
    os.close(release)
    assert (status, err) == (0, "")
    assert stat.S_ISREG(os.lstat(tmp_path / "from-fifo").st_mode)
    assert (tmp_path / "from-fifo").read_text() == "through the pipe\n"
    assert run("/dev/null", "from-null")[0] == 0
    assert stat.S_ISREG(os.lstat(tmp_path / "from-null").st_mode)
    assert (tmp_path / "from-null").stat().st_size == 0


@needs_root
@pytest.mark.parametrize("owner,group,uid,gid", [
    ("0x1f4", None, 500, 0), ("0764", "0x1f5", 500, 501), (None, "root", 0, 0),
    ("root", "33", 0, 33), ("4000000", None, 4000000, 0),
])
def test_owner_and_group_as_root(run, tmp_path, owner, group, uid, gid):
    write(tmp_path / "f")
    args = (["-o", owner] if owner else []) + (["-g", group] if group else [])
    assert run(*args, "-m", "640", "f", "x") == (0, "", "")
    st = os.stat(tmp_path / "x")
    assert (st.st_uid, st.st_gid, mode_of(tmp_path / "x")) == (uid, gid, 0o640)
    assert run(*args, "-d", "dir") == (0, "", "")
    st = os.stat(tmp_path / "dir")
    assert (st.st_uid, st.st_gid) == (uid, gid)


def test_owner_out_of_range_is_invalid(run, tmp_path):
    write(tmp_path / "f")
    assert run("-o", "0x100000000", "f", "x") == (1, "", "install: invalid user `0x100000000'\n")


def drop_to_nobody():
    os.setgroups([])
    os.setgid(65534)
    os.setuid(65534)


@pytest.mark.skipif(not is_root, reason="needs root to become another user")
def test_owner_as_other_user(public_tmp, public_install):
    tmp_path = public_tmp
    os.chmod(tmp_path, 0o777)
    run = Runner(tmp_path, public_install)
    write(tmp_path / "f", mode=0o644)
    status, out, err = run("-o", "0", "-m", "644", "f", "x", preexec=drop_to_nobody)
    assert status == 1
    assert err == "install: cannot change ownership of `x': Operation not permitted\n"
    assert mode_of(tmp_path / "x") == 0o600
    status, out, err = run("-g", "0", "-d", "d", preexec=drop_to_nobody)
    assert status == 1
    assert err == "install: cannot change owner and permissions of `d': Operation not permitted\n"


def test_owner_as_this_user(run, tmp_path):
    if is_root:
        pytest.skip("checks the unprivileged path; see test_owner_as_other_user")
    write(tmp_path / "f")
    status, out, err = run("-o", "0", "f", "x")
    assert status == 1
    assert err == "install: cannot change ownership of `x': Operation not permitted\n"


def test_unreadable_working_directory_runs_directory_work_in_children(public_tmp, public_install):
    # open(".") fails with EACCES: the work for relative names moves to children.
    tmp_path = public_tmp
    work = tmp_path / "work"
    work.mkdir()
    preexec = None
    if is_root:
        os.chmod(tmp_path, 0o755)
        os.chown(work, 65534, 65534)
        preexec = drop_to_nobody
    os.chmod(work, 0o300)
    r = Runner(work, public_install)
    status, out, err = r("-v", "-d", "a/b", "c", "a/b/f/../../x", "c/d", preexec=preexec)
    os.chmod(work, 0o700)
    assert status == 0, err
    assert err == ("install: creating directory `a'\ninstall: creating directory `a/b'\n"
                   "install: creating directory `c'\n"
                   "install: creating directory `a/b/f'\n"
                   "install: creating directory `a/b/f/../../x'\n"
                   "install: creating directory `c/d'\n")
    assert (work / "a" / "b" / "f").is_dir() and (work / "a" / "x").is_dir()
    assert (work / "c" / "d").is_dir()
    # a failing child makes the status 1, and the rest still runs
    os.chmod(work, 0o300)
    status, out, err = r("-d", "c/d/e", "/nonexistent-root-dir/x/y", "c/g", preexec=preexec)
    os.chmod(work, 0o700)
    assert status == 1
    assert err.startswith("install: cannot create directory `/nonexistent-root-dir': ")
    assert (work / "c" / "d" / "e").is_dir() and (work / "c" / "g").is_dir()
    # -D: a child makes the leading directories, the copy follows in the parent
    write(work / "f", "data\n", mode=0o644)
    os.chmod(work, 0o300)
    status, out, err = r("-D", "-m", "644", "f", "new/sub/f", preexec=preexec)
    assert (status, err) == (0, "")
    status, out, err = r("-D", "-T", "f", "f/sub/g", preexec=preexec)
    os.chmod(work, 0o700)
    assert status == 1
    assert err == "install: cannot create directory f/sub/g: Not a directory\n"
    assert (work / "new" / "sub" / "f").read_text() == "data\n"


def test_directory_work_in_children_with_sigchld_ignored(public_tmp, public_install):
    # an ignored SIGCHLD (inherited from the caller) would let the children be
    # reaped unseen: the wait for their status must still work
    import signal
    work = public_tmp / "work"
    work.mkdir()
    write(work / "f", "data\n", mode=0o644)
    if is_root:
        os.chmod(public_tmp, 0o755)
        os.chown(work, 65534, 65534)

    def preexec():
        if is_root:
            drop_to_nobody()
        signal.signal(signal.SIGCHLD, signal.SIG_IGN)

    r = Runner(work, public_install)
    cases = [
        (["-d", "a/b", "c", "/nonexistent-root-dir/x", "d/e"], 1,
         "install: cannot create directory `/nonexistent-root-dir': ", ["a/b", "c", "d/e"]),
        (["-D", "f", "new/sub/f"], 0, "", ["new/sub"]),
    ]
    for args, expected_status, message, made in cases:
        os.chmod(work, 0o300)
        status, out, err = r(*args, preexec=preexec)
        os.chmod(work, 0o700)
        assert (status, err.count("\n")) == (expected_status, len(message) > 0), (args, err)
        assert err.startswith(message), (args, err)
        for name in made:
            assert (work / name).is_dir(), (args, name)
    assert (work / "new" / "sub" / "f").read_text() == "data\n"
