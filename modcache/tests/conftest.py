# SPDX-License-Identifier: MIT
"""Stops a run outside CTest, which sets where the programs and fixtures are."""

import os
from pathlib import Path

import pytest

from required_settings import stop_unless_set
from scan_helpers import SETTINGS


def pytest_configure(config):
    stop_unless_set("the modcache tests", SETTINGS, "make check, or ctest -L modcache in the build tree")


@pytest.fixture
def workdir(tmp_path):
    """A temporary directory by its real name, as the programs see it."""
    return Path(os.path.realpath(tmp_path))
