# SPDX-License-Identifier: MIT
import os
import subprocess
import sys
from pathlib import Path

from helpers import LIBRARY_DIR

RUNNER = Path(__file__).with_name("robustness_runner.py")
REAL = [str(LIBRARY_DIR / name) for name in ("libz.so.1", "libelf.so.1", "libacl.so.1")]


def test_damaged_copies_never_crash(fx, tmp_path):
    bases = [fx.user, fx.versioned, fx.dynsym, fx.debug, fx.runpath, fx.lib32, fx.obj64, fx.outer]
    bases += [p for p in REAL if os.path.exists(p)]
    try:
        result = subprocess.run([sys.executable, str(RUNNER), str(tmp_path), "4", *map(str, bases)],
                                capture_output=True, text=True, timeout=1200,
                                env=dict(os.environ, PYTHONPATH=os.pathsep.join(
                                    [str(RUNNER.parent), os.environ.get("PYTHONPATH", "")])))
    except subprocess.TimeoutExpired:
        raise AssertionError("hang at " + (tmp_path / "progress").read_text())
    progress = (tmp_path / "progress").read_text() if (tmp_path / "progress").exists() else ""
    assert result.returncode == 0, f"{result.stdout}\n{result.stderr}\nlast case: {progress}"
    # The damage must reach the checks, not only libelf's own refusals.
    assert "inspect: elf.error corrupt section" in result.stdout
    assert "getDynSym: elf.error" in result.stdout
