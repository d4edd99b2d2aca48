# SPDX-License-Identifier: MIT
"""Stops a run outside CTest, which sets where PHP and our extensions are; the
servers the tests share."""

import pytest

import mysqld
from required_settings import stop_unless_set


def pytest_configure(config):
    stop_unless_set("the mysqli tests", ("MYSQLI_PHP", "MYSQLI_EXTENSION", "MYSQLI_TEST_EXTENSION"),
                    "make check, or ctest -L php-mysqli in the build tree")


@pytest.fixture(scope="session")
def servers():
    """A master and its replica for the whole run, ended by their pids."""
    with mysqld.Servers(replica=True) as running:
        yield running
