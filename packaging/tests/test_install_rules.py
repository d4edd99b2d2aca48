# SPDX-License-Identifier: MIT
"""Where an installed tree puts things for each prefix, and what make install checks
before it builds anything."""
import os
import subprocess
import sysconfig

import pytest

from installed_tree import setting

SOURCE = setting("VARDEL_SOURCE_DIR")
CMAKE = setting("VARDEL_CMAKE")
PYTHON_BRANCH = sysconfig.get_python_version()
PHP_API_DIR = subprocess.run(["php-config8.2", "--extension-dir"], capture_output=True,
                             text=True).stdout.strip()


def install_dirs(tmp_path, *definitions):
    script = tmp_path / "dirs.cmake"
    script.write_text(f'include({SOURCE}/cmake/install-dirs.cmake)\n'
                      'message(NOTICE "${vardel_python_dir}|${vardel_php_extension_dir}|'
                      '${vardel_php_ini_dir}")\n')
    result = subprocess.run([str(CMAKE), "-DPython3_EXECUTABLE=/usr/bin/python3",
                             *definitions, "-P", str(script)],
                            capture_output=True, text=True, cwd=tmp_path)
    assert result.returncode == 0, result.stderr
    # Script mode has no target architecture, which GNUInstallDirs warns about first.
    return result.stderr.strip().splitlines()[-1].split("|")


@pytest.mark.parametrize("prefix,python_dir,ini_dir", [
    # Debian's own directories, searched by its python3 and php without any setting.
    ("/usr", "lib/python3/dist-packages", "/etc/php/8.2/mods-available"),
    ("/usr/local", f"lib/python{PYTHON_BRANCH}/dist-packages", "etc/php/8.2/mods-available"),
    ("/opt/vardel", f"lib/python{PYTHON_BRANCH}/site-packages",
     "/etc/opt/vardel/php/8.2/mods-available"),
])
def test_directories_for_a_prefix(tmp_path, prefix, python_dir, ini_dir):
    python, extensions, ini = install_dirs(tmp_path, f"-DCMAKE_INSTALL_PREFIX={prefix}")
    assert (python, ini) == (python_dir, ini_dir)
    assert extensions == os.path.relpath(PHP_API_DIR, "/usr")
    if prefix.startswith("/usr"):
        searched = subprocess.run(["/usr/bin/python3", "-c", "import sys; print(*sys.path)"],
                                  capture_output=True, text=True).stdout.split()
        assert os.path.join(prefix, python) in searched


def test_cache_variables_override_the_defaults(tmp_path):
    dirs = install_dirs(tmp_path, "-DCMAKE_INSTALL_PREFIX=/usr", "-DVARDEL_INSTALL_PYTHONDIR=py",
                        "-DVARDEL_INSTALL_PHPEXTDIR=/srv/php", "-DVARDEL_INSTALL_PHPINIDIR=ini")
    assert dirs == ["py", "/srv/php", "ini"]


@pytest.mark.parametrize("prefix,message", [
    (None, "make install needs PREFIX=<directory>"),
    ("relative/dir", "PREFIX must be an absolute directory"),
])
def test_make_install_checks_prefix_before_building(tmp_path, prefix, message):
    # A cmake that leaves a mark: nothing may be configured, built or installed.
    fake = tmp_path / "bin"
    fake.mkdir()
    (fake / "cmake").write_text(f"#!/bin/sh\ntouch {tmp_path}/cmake-ran\nexit 1\n")
    (fake / "cmake").chmod(0o755)
    env = {"PATH": f"{fake}:/usr/bin:/bin", "HOME": str(tmp_path)}
    command = ["make", "-C", str(SOURCE), "install"] + ([f"PREFIX={prefix}"] if prefix else [])
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=60)
    assert result.returncode != 0
    assert message in result.stderr
    assert not (tmp_path / "cmake-ran").exists()


def test_destdir_puts_everything_under_it(tmp_path):
    build = setting("VARDEL_BUILD_DIR")
    root = tmp_path / "root"
    env = dict(os.environ, DESTDIR=str(root))
    result = subprocess.run([str(CMAKE), "--install", str(build), "--prefix", "/usr/local"],
                            env=env, capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    installed = [line.split(": ", 1)[1] for line in result.stdout.splitlines()
                 if line.startswith(("-- Installing: ", "-- Up-to-date: "))]
    assert installed and all(path.startswith(f"{root}/usr/local/") for path in installed)
    assert (root / "usr/local/lib/vardel/bin/test").is_file()
    assert not (root / "usr/local/bin/test").exists()
