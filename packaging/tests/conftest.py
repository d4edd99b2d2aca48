# SPDX-License-Identifier: MIT
"""Stops a run outside CTest, which sets where the source and build trees are."""

from required_settings import stop_unless_set


def pytest_configure(config):
    stop_unless_set("the packaging tests", ("VARDEL_SOURCE_DIR", "VARDEL_BUILD_DIR", "VARDEL_CMAKE",
                                           "VARDEL_LIBRARY_ARCH"),
                    "make check, or ctest -L packaging in the build tree")
