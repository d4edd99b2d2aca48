# SPDX-License-Identifier: MIT
"""Stops a run outside CTest, which sets where our install is; the fixtures the
command-line tests share."""

import os
import shutil
import tempfile
from pathlib import Path

import pytest

from install_helpers import INSTALL, Runner
from required_settings import stop_unless_set


def pytest_configure(config):
    stop_unless_set("the install tests", ("VARDEL_INSTALL",),
                    "make check, or ctest -L install in the build tree")


@pytest.fixture
def run(tmp_path):
    return Runner(tmp_path)


@pytest.fixture
def public_tmp():
    """A directory that other users can reach (pytest's own are private)."""
    path = tempfile.mkdtemp(prefix="vardel-install-", dir="/tmp")
    os.chmod(path, 0o755)
    yield Path(path)
    for root, dirs, files in os.walk(path):
        for d in dirs:
            os.chmod(os.path.join(root, d), 0o700)
    shutil.rmtree(path, ignore_errors=True)


@pytest.fixture(scope="session")
def public_install():
    """Our install copied where other users may run it: the build tree can lie
    in a directory only root may enter."""
    path = tempfile.mkdtemp(prefix="vardel-install-bin-", dir="/tmp")
    os.chmod(path, 0o755)
    program = os.path.join(path, "install")
    shutil.copy(INSTALL, program)
    os.chmod(program, 0o755)
    yield program
    shutil.rmtree(path, ignore_errors=True)
