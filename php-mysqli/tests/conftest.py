import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(__file__))
import mysqld  # noqa: E402


@pytest.fixture(scope="session")
def servers():
    """A master and its replica for the whole run, ended by their pids."""
    with mysqld.Servers(replica=True) as running:
        yield running
