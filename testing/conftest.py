# SPDX-License-Identifier: MIT
"""pytest from the top of the tree: every folder's tests need the build tree's
programs, which CTest names in their settings, and several folders hold test
modules of the same name. Stops such a run with what to do instead. pytest
loads this file for a run from the top because the folder's name starts with
"test"; the top pytest.ini puts the folder on the import path, so that each
folder's conftest finds required_settings."""

from pathlib import Path

import pytest

TOP = Path(__file__).resolve().parent.parent


def pytest_configure(config):
    if any(Path(arg.split("::")[0]).resolve() == TOP for arg in config.args):
        suites = sorted(str(path.parent.relative_to(TOP))
                        for pattern in ("*/tests/conftest.py", "*/*/tests/conftest.py")
                        for path in TOP.glob(pattern))
        raise pytest.UsageError(
            "the tests run through CTest: `make check` runs them all. To run one folder's "
            "tests by hand, run pytest on that folder; it names the variables it needs. "
            "Folders: " + ", ".join(suites))
