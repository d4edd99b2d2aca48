# SPDX-License-Identifier: MIT
"""pyproject.toml builds, offline, a wheel of the module and its stub package."""
import os
import shutil
import subprocess
import zipfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent


def test_offline_wheel(fx, tmp_path):
    source = tmp_path / "source"
    shutil.copytree(SOURCE, source, ignore=shutil.ignore_patterns("tests", "bench", "fuzz", "build", "*.egg-info"))
    # The wheel's module is a plain build: no sanitizer runtime in its processes.
    environment = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS", "PYTHONPATH")}
    built = subprocess.run(["/usr/bin/python3", "-m", "pip", "wheel", "--no-build-isolation", "--no-deps",
                            "--no-index", "-w", str(tmp_path / "out"), str(source)],
                           capture_output=True, text=True, timeout=600, env=environment)
    assert built.returncode == 0, built.stdout + built.stderr
    wheels = list((tmp_path / "out").glob("*.whl"))
    assert [w.name for w in wheels] == ["vardel_elf-1.0-cp311-abi3-linux_x86_64.whl"]
    with zipfile.ZipFile(wheels[0]) as wheel:
        names = set(wheel.namelist())
        assert {"elf.abi3.so", "elf-stubs/__init__.pyi"} <= names
        assert wheel.read("elf-stubs/__init__.pyi") == (SOURCE / "elf.pyi").read_bytes()
        wheel.extractall(tmp_path / "site")
    used = subprocess.run(["/usr/bin/python3", "-c", "import elf, sys; print(elf.__file__, elf.getType(sys.argv[1]))",
                           str(fx.versioned)], capture_output=True, text=True, timeout=60,
                          env=dict(environment, PYTHONPATH=str(tmp_path / "site")))
    assert used.returncode == 0, used.stderr
    assert used.stdout == f"{tmp_path / 'site' / 'elf.abi3.so'} 3\n"
