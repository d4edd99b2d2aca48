# SPDX-License-Identifier: MIT
"""Replacing an existing destination: install killed at any moment leaves its
old contents or the whole new ones under its name, and a backup made later
never takes the name of a partial copy."""
import os
import random
import signal
import subprocess
import time

from install_helpers import INSTALL, base_env

SIZE = 16 << 20
# Rounds whose kill must land while the copy is being made (a temporary name is
# left), and the most rounds tried to get them.
MID_COPY_KILLS = 12
MAX_ROUNDS = 400


def start(cwd, *args):
    return subprocess.Popen(["install", *args], executable=INSTALL, cwd=cwd, env=base_env(),
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def whole_run_seconds(tmp_path):
    """How long one uninterrupted replacement takes here (the slowest of three)."""
    longest = 0.0
    for _ in range(3):
        (tmp_path / "dest").write_bytes(b"warm-up")
        began = time.monotonic()
        assert start(tmp_path, "new", "dest").wait() == 0
        longest = max(longest, time.monotonic() - began)
    return longest


def temporaries(directory):
    return [name for name in os.listdir(directory) if name.startswith(".install.")]


def test_a_kill_leaves_the_old_or_the_whole_new_contents(tmp_path):
    old = os.urandom(SIZE)
    new = os.urandom(SIZE)
    later = b"installed after the kill\n"
    (tmp_path / "new").write_bytes(new)
    (tmp_path / "later").write_bytes(later)
    dest = tmp_path / "dest"
    backup = tmp_path / "dest~"
    window = whole_run_seconds(tmp_path) * 1.2
    seed = random.randrange(1 << 32)
    rng = random.Random(seed)
    mid_copy = 0
    rounds = 0
    while mid_copy < MID_COPY_KILLS and rounds < MAX_ROUNDS:
        with_backup = rounds % 2 == 1
        rounds += 1
        dest.write_bytes(old)
        if backup.exists():
            backup.unlink()
        p = start(tmp_path, *(["-b"] if with_backup else []), "new", "dest")
        time.sleep(rng.uniform(0, window))
        sig = rng.choice([signal.SIGKILL, signal.SIGTERM])
        p.send_signal(sig)
        status = p.wait()
        where = f"round {rounds} (seed {seed}, {sig.name}, status {status})"
        left = dest.read_bytes() if dest.exists() else b""
        whole = left == old or left == new  # (not compared in the assertion: 16 MiB to print)
        assert whole, f"{where}: {len(left)} bytes, neither the old nor the new contents"
        if with_backup:
            backed_up = not backup.exists() or backup.read_bytes() == old
            assert backed_up, f"{where}: the backup is not the old contents"
            # the next backup keeps what the kill left, whole
            assert start(tmp_path, "-b", "later", "dest").wait() == 0, where
            assert dest.read_bytes() == later, where
            kept = backup.read_bytes() == left
            assert kept, f"{where}: the backup is not what the destination held"
        # a kill may leave the unfinished copy under its temporary name, nothing else
        left_behind = temporaries(tmp_path)
        for name in left_behind:
            os.unlink(tmp_path / name)
        assert sorted(os.listdir(tmp_path)) == sorted(
            ["new", "later", "dest"] + (["dest~"] if with_backup else [])), where
        # aim the kills at the copy on a machine faster or slower than measured
        if status >= 0:
            window *= 0.85
        elif left_behind:
            mid_copy += 1
        elif left == old:
            window *= 1.1
    print(f"{mid_copy} kills inside the copy in {rounds} rounds")
    # the campaign proves nothing unless its kills landed inside the copy
    assert mid_copy >= MID_COPY_KILLS, (
        f"only {mid_copy} of {rounds} kills landed while the copy was made (seed {seed})")
