# SPDX-License-Identifier: MIT
"""What the install command-line tests share: our program, a clean environment
and a runner, and small file helpers."""

import os
import subprocess

import pytest

INSTALL = os.environ.get("VARDEL_INSTALL")
TRY = "Try `install --help' for more information.\n"


def base_env(**extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ("VERSION_CONTROL", "SIMPLE_BACKUP_SUFFIX", "POSIXLY_CORRECT")
           and not k.startswith("LC_") and k != "LANG" and k != "LANGUAGE"}
    env["LC_ALL"] = "C"
    env.update(extra)
    return env


class Runner:
    """Runs our install as "install" (so messages start with "install: ") in a directory."""

    def __init__(self, cwd, program=None):
        self.cwd = cwd
        self.program = program or INSTALL

    def __call__(self, *args, env=None, preexec=None):
        command = ["install"] + [str(a) for a in args]
        p = subprocess.run(command, executable=self.program, cwd=self.cwd,
                           env=env if env is not None else base_env(),
                           stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60,
                           preexec_fn=preexec)
        return p.returncode, p.stdout, p.stderr


def write(path, text="data\n", mode=None):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    if mode is not None:
        os.chmod(path, mode)
    return path


def mode_of(path):
    return os.lstat(path).st_mode & 0o7777


is_root = os.geteuid() == 0
needs_root = pytest.mark.skipif(not is_root, reason="needs root")
