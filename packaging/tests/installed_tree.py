# SPDX-License-Identifier: MIT
"""Helpers shared by the packaging tests: the settings CTest passes, the tree's manual
pages, and a tree installed from the build tree into a temporary prefix."""
import os
import pathlib
import re
import subprocess


def setting(name):
    """A path CTest passes; conftest.py has checked that it is set."""
    return pathlib.Path(os.environ[name])


def manual_pages(parts):
    """The manual pages of the given parts of the source tree, sorted."""
    source = setting("VARDEL_SOURCE_DIR")
    found = []
    for part in parts:
        for directory, dirs, files in os.walk(source / part):
            dirs[:] = [d for d in dirs if d not in ("build", "fuzz", "__pycache__")]
            found += [os.path.join(directory, f) for f in files if re.search(r"\.[1-9]$", f)]
    return sorted(found)


def install_tree(prefix, destdir=None):
    """Installs the build tree under prefix, as make install does (below destdir when
    given), and returns prefix."""
    build = setting("VARDEL_BUILD_DIR")
    cmake = setting("VARDEL_CMAKE")
    environment = dict(os.environ, DESTDIR=str(destdir)) if destdir else None
    result = subprocess.run([str(cmake), "--install", str(build), "--prefix", str(prefix)],
                            capture_output=True, text=True, env=environment)
    assert result.returncode == 0, result.stderr
    return prefix
