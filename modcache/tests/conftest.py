"""Shared helpers: the programs under test, the fixture modules and a clean environment."""

import os
import shutil
import subprocess
from pathlib import Path

import pytest

SHAPERSCAN = os.environ["SHAPERSCAN"]
IMAGESCAN = os.environ["IMAGESCAN"]
INPUTSCAN = os.environ["INPUTSCAN"]
FIXTURES = Path(os.environ["MODCACHE_FIXTURES"])

# Settings that would point the programs or the libraries at modules outside the test.
CONFIG_VARIABLES = ("GDK_PIXBUF_MODULEDIR", "GDK_PIXBUF_MODULE_FILE", "GTK_PATH",
                    "GTK_EXE_PREFIX", "GTK_IM_MODULE_FILE", "GTK2_RC_FILES", "PANGO_LIBDIR",
                    "G_DEBUG", "G_MESSAGES_DEBUG")


def fixture_module(name):
    path = FIXTURES / f"{name}.so"
    assert path.exists(), f"fixture module {path} was not built"
    return path


def place(source, destination):
    """Copies a fixture module (or writes a text for a non-module) to a new path."""
    destination = Path(destination)
    destination.parent.mkdir(parents=True, exist_ok=True)
    if isinstance(source, bytes):
        destination.write_bytes(source)
    else:
        shutil.copyfile(source, destination)
    return destination


class Result:
    def __init__(self, completed):
        self.status = completed.returncode
        # Byte for byte: latin-1 maps every byte to one character.
        self.out = completed.stdout.decode("latin-1")
        self.err = completed.stderr.decode("latin-1")


def run(argv, cwd=None, env=None, home=None):
    environment = {k: v for k, v in os.environ.items() if k not in CONFIG_VARIABLES}
    environment["LC_ALL"] = "C"
    if home is not None:
        environment["HOME"] = str(home)
    environment.update(env or {})
    completed = subprocess.run([str(a) for a in argv], cwd=cwd, env=environment,
                               capture_output=True, timeout=120)
    return Result(completed)


@pytest.fixture
def workdir(tmp_path):
    """A temporary directory by its real name, as the programs see it."""
    return Path(os.path.realpath(tmp_path))
