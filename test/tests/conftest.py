import os
import subprocess

import pytest


def _binary(variable):
    path = os.environ.get(variable)
    if not path:
        pytest.skip(f"{variable} is not set (run through ctest)")
    return path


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
    return _binary("VARDEL_TEST")


@pytest.fixture(scope="session")
def run(program):
    return Runner(program)


@pytest.fixture(scope="session")
def run_translated():
    return Runner(_binary("VARDEL_TEST_L10N"), {"LC_ALL": "C.UTF-8", "LANGUAGE": "xx"})


@pytest.fixture(scope="session")
def run_utf8(program):
    return Runner(program, {"LC_ALL": "C.UTF-8"})
