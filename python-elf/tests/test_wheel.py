# SPDX-License-Identifier: MIT
"""The folder as it is builds, offline, a wheel of the module and its stub package with
full metadata: with pip, and with build by way of a source distribution."""
import email.parser
import os
import subprocess
import sysconfig
import tarfile
import zipfile
from pathlib import Path

import pytest

SOURCE = Path(__file__).resolve().parent.parent
CHANGELOG = SOURCE.parent / "debian" / "changelog"


def upstream_version():
    return subprocess.run(["dpkg-parsechangelog", "-l", str(CHANGELOG), "-S", "Version"],
                          capture_output=True, text=True, check=True).stdout.strip()


def build(command, tmp_path):
    """Runs a build of SOURCE and returns the folder of what it made. Its scratch files go
    to tmp_path, by the user configuration file setuptools reads from HOME, so that the
    source folder stays as it is."""
    home = tmp_path / "home"
    home.mkdir()
    (home / ".pydistutils.cfg").write_text(f"[build]\nbuild_base = {tmp_path / 'scratch'}\n"
                                           f"[egg_info]\negg_base = {tmp_path}\n")
    # The wheel's module is a plain build: no sanitizer runtime in its processes.
    environment = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS", "PYTHONPATH")}
    environment["HOME"] = str(home)
    out = tmp_path / "out"
    built = subprocess.run(["/usr/bin/python3", "-m", *command, str(out), "./" + SOURCE.name],
                           cwd=SOURCE.parent, capture_output=True, text=True, timeout=600, env=environment)
    assert built.returncode == 0, built.stdout + built.stderr
    return out


def check_wheel(wheel, fx, tmp_path):
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    assert wheel.name == f"vardel_elf-{upstream_version()}-cp311-abi3-{platform}.whl"
    with zipfile.ZipFile(wheel) as archive:
        names = set(archive.namelist())
        info = f"vardel_elf-{upstream_version()}.dist-info"
        assert {"elf.abi3.so", "elf-stubs/__init__.pyi", f"{info}/LICENSE"} <= names
        assert archive.read("elf-stubs/__init__.pyi") == (SOURCE / "elf.pyi").read_bytes()
        assert archive.read(f"{info}/LICENSE") == (SOURCE.parent / "LICENSE").read_bytes()
        metadata = email.parser.Parser().parsestr(archive.read(f"{info}/METADATA").decode())
        archive.extractall(tmp_path / "site")
    assert metadata["Version"] == upstream_version()
    assert metadata["License"] == "MIT"
    assert "License :: OSI Approved :: MIT License" in metadata.get_all("Classifier")
    assert "Typing :: Typed" in metadata.get_all("Classifier")
    assert metadata["Requires-Python"] == ">=3.11"
    urls = metadata.get_all("Project-URL")
    assert urls and all("(placeholder)" in url and ".example/" in url for url in urls)
    assert metadata["Description-Content-Type"] == "text/markdown"
    assert metadata.get_payload() == (SOURCE / "README.md").read_text()
    environment = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS")}
    used = subprocess.run(["/usr/bin/python3", "-c", "import elf, sys; print(elf.__file__, elf.getType(sys.argv[1]))",
                           str(fx.versioned)], capture_output=True, text=True, timeout=60,
                          env=dict(environment, PYTHONPATH=str(tmp_path / "site")))
    assert used.returncode == 0, used.stderr
    assert used.stdout == f"{tmp_path / 'site' / 'elf.abi3.so'} 3\n"


def untracked(folder):
    """What a build left in folder that git neither tracks nor ignores, nor ignored files."""
    listed = subprocess.run(["git", "-C", str(folder), "status", "--porcelain", "--ignored", "."],
                            capture_output=True, text=True, check=True).stdout
    return [line for line in listed.splitlines() if line.startswith(("??", "!!"))]


@pytest.fixture
def folder_untouched():
    if subprocess.run(["git", "-C", str(SOURCE), "rev-parse"], capture_output=True).returncode != 0:
        pytest.skip("the source folder is no git checkout")
    before = untracked(SOURCE)
    yield
    assert untracked(SOURCE) == before


def test_pip_wheel(fx, tmp_path, folder_untouched):
    out = build(["pip", "wheel", "--no-build-isolation", "--no-deps", "--no-index", "-w"], tmp_path)
    wheels = list(out.glob("*.whl"))
    assert len(wheels) == 1, wheels
    check_wheel(wheels[0], fx, tmp_path)


def test_build_through_a_source_distribution(fx, tmp_path, folder_untouched):
    # The wheel comes from the unpacked source distribution, which has no tree around it.
    out = build(["build", "--no-isolation", "--outdir"], tmp_path)
    wheels = list(out.glob("*.whl"))
    sdists = list(out.glob("*.tar.gz"))
    assert len(wheels) == 1 and len(sdists) == 1, list(out.iterdir())
    with tarfile.open(sdists[0]) as sdist:
        top = f"vardel-elf-{upstream_version()}/"
        members = {m.name: m for m in sdist.getmembers()}
        assert members[top + "LICENSE"].isfile()
        assert {top + name for name in ("sources.txt", "elf.pyi", "host.h", "README.md", "PKG-INFO")} <= set(members)
        assert not [name for name in members if name.startswith((top + "tests", top + "fuzz", top + "bench"))]
    check_wheel(wheels[0], fx, tmp_path)
