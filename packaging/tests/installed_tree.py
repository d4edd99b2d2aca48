# SPDX-License-Identifier: MIT
"""Helpers shared by the packaging tests: the settings CTest passes, and a tree installed
from the build tree into a temporary prefix."""
import os
import pathlib
import subprocess


def setting(name):
    """A path CTest passes; conftest.py has checked that it is set."""
    return pathlib.Path(os.environ[name])


def install_tree(prefix):
    """Installs the build tree under prefix, as make install does, and returns prefix."""
    build = setting("VARDEL_BUILD_DIR")
    cmake = setting("VARDEL_CMAKE")
    result = subprocess.run([str(cmake), "--install", str(build), "--prefix", str(prefix)],
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    return prefix
