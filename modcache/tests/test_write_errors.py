# SPDX-License-Identifier: MIT
"""A cache that cannot be written fails the run, whatever the modules did."""

import os
import subprocess

import pytest

from scan_helpers import IMAGESCAN, INPUTSCAN, SHAPERSCAN, fixture_module


@pytest.mark.parametrize("program, argument", [
    (SHAPERSCAN, "shaper_basic"),
    (SHAPERSCAN, "--version"),
    (IMAGESCAN, "loader_writable"),
    (INPUTSCAN, "im_contexts"),
], ids=["shaperscan", "shaperscan-version", "imagescan", "inputscan"])
def test_full_disk_is_reported(program, argument):
    if not os.path.exists("/dev/full"):
        pytest.skip("no /dev/full on this machine")
    if not argument.startswith("-"):
        argument = str(fixture_module(argument))
    with open("/dev/full", "wb") as full:
        completed = subprocess.run([program, argument], stdout=full, stderr=subprocess.PIPE,
                                   env={**os.environ, "LC_ALL": "C"}, timeout=120)
    assert completed.returncode == 1
    assert completed.stderr.decode() == f"{program}: write error: No space left on device\n"


@pytest.mark.parametrize("program, fixture", [
    (SHAPERSCAN, "shaper_basic"),
    (IMAGESCAN, "loader_writable"),
    (INPUTSCAN, "im_contexts"),
], ids=["shaperscan", "imagescan", "inputscan"])
def test_closed_standard_output_is_reported(program, fixture):
    completed = subprocess.run([program, fixture_module(fixture)], stderr=subprocess.PIPE,
                               env={**os.environ, "LC_ALL": "C"}, timeout=120,
                               preexec_fn=lambda: os.close(1))
    assert completed.returncode == 1
    assert completed.stderr.decode() == f"{program}: write error: Bad file descriptor\n"
