# SPDX-License-Identifier: MIT
"""Stops a run outside CTest, which sets where our test programs are; the
runners the tests share."""

import os
import subprocess

import pytest

from required_settings import stop_unless_set


def pytest_configure(config):
    stop_unless_set("the tests of test", ("VARDEL_TEST", "VARDEL_TEST_L10N"),
                    "make check, or ctest -L '^test$' in the build tree")


class Runner:
    def __init__(self, path, env=None):
        self.path = path
        self.env = dict(os.environ, LC_ALL="C")
        self.env.pop("LANGUAGE", None)
        if env:
            self.env.update(env)

    def __call__(self, *operands, argv0=None, **kwargs):
        """Runs the program; returns (status, standard error)."""
        done = subprocess.run([argv0 or self.path, *operands], executable=self.path,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=self.env, **kwargs)
        assert done.stdout == b"", "test writes nothing to standard output"
        return done.returncode, done.stderr.decode("utf-8", "replace")


@pytest.fixture(scope="session")
def program():
    return os.environ["VARDEL_TEST"]


@pytest.fixture(scope="session")
def run(program):
    return Runner(program)


@pytest.fixture(scope="session")
def run_translated():
    return Runner(os.environ["VARDEL_TEST_L10N"], {"LC_ALL": "C.UTF-8", "LANGUAGE": "xx"})


@pytest.fixture(scope="session")
def run_utf8(program):
    return Runner(program, {"LC_ALL": "C.UTF-8"})
