# SPDX-License-Identifier: MIT
"""What the tests of the elf module share: the tools they build fixtures
with, and small builders. Outside CTest (make check sets all of this) the
settings come from the environment or PATH; `missing_settings` says what is
not there."""
import os
import shutil
import struct
import subprocess
import sys
import sysconfig
from pathlib import Path

import elfpatch

# Variable, program looked up on PATH when the variable is not set.
TOOLS = {"ELF_TEST_CC": "gcc", "ELF_TEST_AR": "ar", "ELF_TEST_STRIP": "strip", "ELF_TEST_READELF": "readelf"}


def tool(variable):
    return os.environ.get(variable) or shutil.which(TOOLS[variable]) or TOOLS[variable]


CC = tool("ELF_TEST_CC")
AR = tool("ELF_TEST_AR")
STRIP = tool("ELF_TEST_STRIP")
READELF = tool("ELF_TEST_READELF")


def missing_settings():
    """Lines telling what the suite needs and does not have, empty when all is there."""
    missing = []
    try:
        import elf  # noqa: F401
    except ImportError as error:
        missing.append(f"the built module ({error}): set PYTHONPATH to the build tree's python-elf/python")
    for variable, program in TOOLS.items():
        if not shutil.which(tool(variable)):
            missing.append(f"{program}: set {variable} to its path")
    return missing


FIXTURES = Path(__file__).parent / "fixtures"

# What CC builds without a width flag: the platform of this interpreter, 32-bit or 64-bit x86.
# FOREIGN names the fixture of the other width, which this platform's loader refuses.
if struct.calcsize("P") == 8:
    NATIVE_ABI, NATIVE_LIBC_BASE, NATIVE_HEADER_SIZE = ("abi", "ELF64", ("SysV", "x86_64")), "GLIBC_2.2.5", 64
    FOREIGN, FOREIGN_CLASS = "lib32", "ELFCLASS32"
else:
    NATIVE_ABI, NATIVE_LIBC_BASE, NATIVE_HEADER_SIZE = ("abi", "ELF32", ("SysV", "x86")), "GLIBC_2.0", 52
    FOREIGN, FOREIGN_CLASS = "lib64", "ELFCLASS64"
# The platform's library folder, as the build found it.
LIBRARY_DIR = Path(os.environ.get("ELF_TEST_LIBDIR") or Path("/usr/lib") / (sysconfig.get_config_var("MULTIARCH") or ""))

# A name longer than a pipe holds, so the loader's message about it is too.
LONG_NAME = "f" + "x" * 70000


def run(*command, cwd):
    subprocess.run([c if isinstance(c, bytes) else str(c) for c in command], cwd=cwd, check=True)


def shared(out, source, *flags, cwd):
    run(CC, "-shared", "-fPIC", "-O1", "-o", out, FIXTURES / source, *flags, cwd=cwd)
    return cwd / out


def patched(source, target, patch):
    data = elfpatch.read(source)
    patch(data)
    elfpatch.write(target, data)
    return target


def write_archive(path, members):
    """Writes an archive of (name, bytes) members in the common format."""
    out = bytearray(b"!<arch>\n")
    for name, data in members:
        header = (name + "/").ljust(16) + "0".ljust(12) + "0".ljust(6) + "0".ljust(6) + "644".ljust(8)
        out += header.encode() + str(len(data)).ljust(10).encode() + b"`\n" + data
        if len(data) % 2:
            out += b"\n"
    Path(path).write_bytes(bytes(out))
    return Path(path)


def in_child(code, *args, timeout=60, **environment):
    """Runs code in a fresh interpreter; a hang fails the test instead of the run."""
    return subprocess.run([sys.executable, "-c", code, *map(str, args)], capture_output=True, text=True,
                          timeout=timeout, env=dict(os.environ, **environment))
