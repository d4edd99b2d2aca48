# SPDX-License-Identifier: MIT
"""A directory server is a C program: the registry and the debug log, installed with their
pkg-config file, link into a C host with the C compiler alone and no C++ run-time."""
import os
import pathlib
import subprocess

import pytest

BUILD = os.environ.get("VARDEL_BUILD_DIR", "")
CMAKE = os.environ.get("CMAKE_COMMAND", "")
CC = os.environ.get("C_COMPILER", "")
PKG_CONFIG = os.environ.get("PKG_CONFIG", "")
# The sanitizer tree's objects need its run-time libraries, which the C driver names.
EXTRA_FLAGS = os.environ.get("SLAPI_HOST_FLAGS", "").split()
HOST = pathlib.Path(__file__).resolve().parent / "c_host.c"


def run(argv, env=None):
    return subprocess.run([str(a) for a in argv], capture_output=True, text=True, timeout=120,
                          env=env)


@pytest.fixture(scope="module")
def staged(tmp_path_factory):
    """The development files installed alone, and pkg-config set to find only them."""
    prefix = tmp_path_factory.mktemp("stage")
    result = run([CMAKE, "--install", BUILD, "--prefix", prefix, "--component", "slapi-dev"])
    assert result.returncode == 0, result.stderr
    (pc_file,) = prefix.rglob("vardel-slapi.pc")
    env = dict(os.environ, PKG_CONFIG_PATH=str(pc_file.parent),
               PKG_CONFIG_LIBDIR=str(pc_file.parent))
    flags = {}
    for kind in ("--cflags", "--libs"):
        result = run([PKG_CONFIG, kind, "vardel-slapi"], env=env)
        assert result.returncode == 0, result.stderr
        flags[kind] = result.stdout.split()
    return prefix, flags["--cflags"], flags["--libs"]


def test_the_pkg_config_file_names_only_what_a_c_server_links(staged):
    prefix, _, libs = staged
    libdir = [word for word in libs if word.startswith("-L")]
    assert len(libdir) == 1 and pathlib.Path(libdir[0][2:]).resolve().is_relative_to(prefix)
    assert [word for word in libs if not word.startswith("-L")] == [
        "-lvardel-slapi", "-lvardel-slapi-host", "-lltdl", "-Wl,--export-dynamic"]


def test_a_c_host_links_with_the_c_compiler_alone_and_loads_a_plug_in(staged, tmp_path):
    prefix, cflags, libs = staged
    (sample,) = prefix.rglob("sample-plugin.c")
    plugin = tmp_path / "sample-plugin.so"
    result = run([CC, "-shared", "-fPIC", "-Wall", "-Werror", "-o", plugin, sample, *cflags])
    assert result.returncode == 0, result.stderr
    host = tmp_path / "host"
    result = run([CC, "-Wall", "-Werror", "-o", host, HOST, *cflags, *libs, *EXTRA_FLAGS])
    assert result.returncode == 0, result.stderr

    needed = run(["readelf", "-d", host])
    assert needed.returncode == 0, needed.stderr
    assert "(NEEDED)" in needed.stdout
    assert "libstdc++" not in needed.stdout

    result = run([host, plugin], env=dict(os.environ, LC_ALL="C"))
    assert result.returncode == 0, result.stderr
    assert result.stdout == f"{{0}} preoperation {plugin} sample_bind_note_init audit\n"
    assert result.stderr == ("plugin_pblock_new: Registered plugin bind-note 1.0 [vardel] "
                             "(notes every bind before it runs)\nread the line: 0\n")
