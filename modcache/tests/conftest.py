"""Stops a run outside CTest, which sets where the programs and fixtures are."""

import os
from pathlib import Path

import pytest

from scan_helpers import MISSING_SETTINGS


def pytest_configure(config):
    if MISSING_SETTINGS:
        raise pytest.UsageError(
            "the modcache tests need " + ", ".join(MISSING_SETTINGS) +
            ": run them through CTest (make check, or ctest -R modcache in the build tree)")


@pytest.fixture
def workdir(tmp_path):
    """A temporary directory by its real name, as the programs see it."""
    return Path(os.path.realpath(tmp_path))
