"""Stops a run outside CTest, which sets where the program and the plug-ins are."""

import os

import pytest

SETTINGS = ("SLAPI_CONFIG_CHECK", "SLAPI_TEST_PLUGIN_DIR", "SLAPI_SAMPLE_PLUGIN")


def pytest_configure(config):
    missing = [name for name in SETTINGS if not os.environ.get(name)]
    if missing:
        raise pytest.UsageError(
            "the slapi-config-check tests need " + ", ".join(missing) +
            ": run them through CTest (make check, or ctest -R dirserver in the build tree)")
