# SPDX-License-Identifier: MIT
"""Stops a run outside CTest, which sets where the program and the plug-ins are."""

from required_settings import stop_unless_set


def pytest_configure(config):
    stop_unless_set("the slapi-config-check tests",
                    ("SLAPI_CONFIG_CHECK", "SLAPI_TEST_PLUGIN_DIR", "SLAPI_SAMPLE_PLUGIN"),
                    "make check, or ctest -L dirserver in the build tree")
