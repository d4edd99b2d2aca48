# SPDX-License-Identifier: MIT
"""Shared helpers: the programs under test, the fixture modules and a clean environment."""

import os
import shutil
import subprocess
from pathlib import Path

# Set by CTest; conftest.py stops the run with their names when any is missing.
SETTINGS = ("SHAPERSCAN", "IMAGESCAN", "INPUTSCAN", "MODCACHE_FIXTURES", "PIXBUF_PROBE",
            "IM_PROBE", "REAL_LOADER_DIR", "REAL_IM_DIR")

SHAPERSCAN = os.environ.get("SHAPERSCAN", "")
IMAGESCAN = os.environ.get("IMAGESCAN", "")
INPUTSCAN = os.environ.get("INPUTSCAN", "")
FIXTURES = Path(os.environ.get("MODCACHE_FIXTURES", ""))
PIXBUF_PROBE = os.environ.get("PIXBUF_PROBE", "")
IM_PROBE = os.environ.get("IM_PROBE", "")
REAL_LOADER_DIR = Path(os.environ.get("REAL_LOADER_DIR", ""))
REAL_IM_DIR = Path(os.environ.get("REAL_IM_DIR", ""))

# Settings that would point the programs or the libraries at modules outside the test.
CONFIG_VARIABLES = ("GDK_PIXBUF_MODULEDIR", "GDK_PIXBUF_MODULE_FILE", "GTK_PATH",
                    "GTK_EXE_PREFIX", "GTK_IM_MODULE_FILE", "GTK2_RC_FILES", "PANGO_LIBDIR",
                    "G_DEBUG", "G_MESSAGES_DEBUG")


def fixture_module(name):
    path = FIXTURES / f"{name}.so"
    assert path.exists(), f"fixture module {path} was not built"
    return path


def run_fixtures(program, *names):
    """Runs the program on the named fixture modules; returns the result and their paths."""
    paths = [fixture_module(name) for name in names]
    return run([program, *paths]), paths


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


# Points at which a module is cut: a module being unpacked can end anywhere.
CUT_PERCENTS = range(5, 100, 5)


def cut_copies(source, directory):
    """The paths of copies of a module cut at each of CUT_PERCENTS, in that order."""
    data = Path(source).read_bytes()
    return [place(data[:len(data) * percent // 100], Path(directory) / f"cut{percent}.so")
            for percent in CUT_PERCENTS]


def expected_for_cuts(copies, err, failure, success):
    """What a run over cut copies must print: per copy, failure(path) on standard error when
    the program reported that copy, otherwise success(path), what the whole module gives, on
    standard output. Returns (out, err, how many copies were reported)."""
    out = errors = ""
    reported = 0
    for path in copies:
        if failure(path) in err:
            errors += failure(path)
            reported += 1
        else:
            out += success(path)
    return out, errors, reported


def real_module(directory):
    """The first module of a real module directory of this machine, or None."""
    modules = sorted(Path(directory).glob("*.so")) if str(directory) else []
    return modules[0] if modules else None
