# SPDX-License-Identifier: MIT
"""The registry and the debug log as an installed tree gives them to a directory server of
its own: static libraries and headers found through vardel-slapi.pc, which is the same file
on every platform, and a plug-in built from the installed example."""
import os
import shlex
import subprocess
from pathlib import Path

from installed_tree import install_tree

# The C host of the registry's own tests, which the Debian packages' tests build too.
HOST_PROGRAM = Path(__file__).resolve().parents[2] / "dirserver" / "tests" / "c_host.c"


def compile_with(*arguments, cwd):
    # A sanitizer tree's libraries need its runtime in whatever links them.
    extra = shlex.split(os.environ.get("VARDEL_SANITIZE_FLAGS", ""))
    result = subprocess.run(["cc", "-Wall", *extra, *map(str, arguments)], cwd=cwd,
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr


def test_host_program_links_the_static_libraries_through_the_pc_file(tmp_path):
    prefix = install_tree(tmp_path / "prefix")
    pc_dir = next(prefix.glob("lib/**/vardel-slapi.pc")).parent
    env = dict(os.environ, PKG_CONFIG_PATH=str(pc_dir), PKG_CONFIG_LIBDIR=str(pc_dir))
    cflags, libs = (shlex.split(subprocess.run(["pkg-config", option, "vardel-slapi"], env=env,
                                               capture_output=True, text=True, check=True).stdout)
                    for option in ("--cflags", "--libs"))
    assert any(flag.startswith(f"-I{prefix}") for flag in cflags), cflags

    plugin = tmp_path / "sample-plugin.so"
    compile_with("-shared", "-fPIC", "-o", plugin, next(prefix.glob("share/doc/*/examples/sample-plugin.c")),
                 *cflags, cwd=tmp_path)
    compile_with("-o", "host", HOST_PROGRAM, *cflags, *libs, cwd=tmp_path)
    result = subprocess.run([tmp_path / "host", plugin], cwd=tmp_path, capture_output=True, text=True,
                            timeout=60, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    assert (result.returncode, result.stdout) == (0, f"{{0}} preoperation {plugin} sample_bind_note_init audit\n"), \
        result.stderr
