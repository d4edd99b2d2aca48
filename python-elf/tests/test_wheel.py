# SPDX-License-Identifier: MIT
"""pyproject.toml builds, offline, a wheel of the module and its stub package."""
import os
import re
import shutil
import subprocess
import sysconfig
import zipfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent


def test_offline_wheel(fx, tmp_path):
    # setup.py reads the version from the tree's changelog, beside the folder.
    source = tmp_path / "tree" / "python-elf"
    shutil.copytree(SOURCE, source, ignore=shutil.ignore_patterns("tests", "bench", "fuzz", "build", "*.egg-info"))
    (tmp_path / "tree" / "debian").mkdir()
    shutil.copy(SOURCE.parent / "debian" / "changelog", tmp_path / "tree" / "debian")
    version = re.match(r"vardel \(([^ )]+)\) ", (SOURCE.parent / "debian" / "changelog").read_text()).group(1)
    # The wheel's module is a plain build: no sanitizer runtime in its processes.
    environment = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS", "PYTHONPATH")}
    built = subprocess.run(["/usr/bin/python3", "-m", "pip", "wheel", "--no-build-isolation", "--no-deps",
                            "--no-index", "-w", str(tmp_path / "out"), str(source)],
                           capture_output=True, text=True, timeout=600, env=environment)
    assert built.returncode == 0, built.stdout + built.stderr
    wheels = list((tmp_path / "out").glob("*.whl"))
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    assert [w.name for w in wheels] == [f"vardel_elf-{version}-cp311-abi3-{platform}.whl"]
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
