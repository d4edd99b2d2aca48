# SPDX-License-Identifier: MIT
"""Stops a run outside CTest, which sets where the program, the plug-ins and the build
tree are."""

from required_settings import stop_unless_set


def pytest_configure(config):
    stop_unless_set("the slapi-config-check and C host tests",
                    ("SLAPI_CONFIG_CHECK", "SLAPI_TEST_PLUGIN_DIR", "SLAPI_SAMPLE_PLUGIN",
                     "VARDEL_BUILD_DIR", "CMAKE_COMMAND", "C_COMPILER", "PKG_CONFIG"),
                    "make check, or ctest -L dirserver in the build tree")
