# SPDX-License-Identifier: MIT
"""Stops a run outside CTest, which sets where the LSB programs are."""

from required_settings import stop_unless_set


def pytest_configure(config):
    stop_unless_set("the LSB tests", ("VARDEL_TEST", "VARDEL_INSTALL"), "make check-lsb")
