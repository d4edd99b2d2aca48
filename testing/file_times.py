# SPDX-License-Identifier: MIT
"""File times in nanoseconds, set and read also past 2038 where this Python's own time_t
has 32 bits (Debian's 32-bit x86 Python) but the C library and the kernel hold 64-bit
times. Where nothing can hold such a time the test is skipped, saying so."""

import ctypes
import errno
import os
import struct

import pytest

AT_FDCWD = -100
AT_SYMLINK_NOFOLLOW = 0x100
STATX_BASIC_STATS = 0x7FF
STATX_SIZE = 256
STATX_ATIME_AT = 64  # struct statx: each time a 64-bit second and 32-bit nanosecond
STATX_MTIME_AT = 112

_libc = ctypes.CDLL(None, use_errno=True)


class _Time64(ctypes.Structure):
    # A 32-bit system's 64-bit timespec: the nanoseconds, then padding kept zero.
    _fields_ = [("seconds", ctypes.c_int64), ("nanoseconds", ctypes.c_int64)]


def _unsupported(path, why):
    pytest.skip(f"no time past 2038 can be given to {path} here: {why}")


def set_times(path, atime_ns, mtime_ns, follow_symlinks=True):
    """Sets the access and modification times of path."""
    try:
        os.utime(path, ns=(atime_ns, mtime_ns), follow_symlinks=follow_symlinks)
        return
    except OverflowError:
        pass
    utimensat64 = getattr(_libc, "__utimensat64", None)
    if utimensat64 is None:
        _unsupported(path, "this Python's time_t has 32 bits and the C library has no 64-bit utimensat")
    times = (_Time64 * 2)(*(_Time64(*divmod(ns, 1_000_000_000)) for ns in (atime_ns, mtime_ns)))
    flags = 0 if follow_symlinks else AT_SYMLINK_NOFOLLOW
    if utimensat64(AT_FDCWD, os.fsencode(path), times, flags) != 0:
        number = ctypes.get_errno()
        if number in (errno.EOVERFLOW, errno.EINVAL):
            _unsupported(path, os.strerror(number))
        raise OSError(number, os.strerror(number), str(path))


def times_ns(path, follow_symlinks=True):
    """(access, modification) times of path in nanoseconds."""
    try:
        status = os.stat(path, follow_symlinks=follow_symlinks)
        return status.st_atime_ns, status.st_mtime_ns
    except OverflowError:
        pass
    except OSError as error:
        if error.errno != errno.EOVERFLOW:
            raise
    # statx has 64-bit times on every system.
    buffer = ctypes.create_string_buffer(STATX_SIZE)
    flags = 0 if follow_symlinks else AT_SYMLINK_NOFOLLOW
    if _libc.statx(AT_FDCWD, os.fsencode(path), flags, STATX_BASIC_STATS, buffer) != 0:
        number = ctypes.get_errno()
        raise OSError(number, os.strerror(number), str(path))

    def at(offset):
        seconds, nanoseconds = struct.unpack_from("=qI", buffer.raw, offset)
        return seconds * 1_000_000_000 + nanoseconds
    return at(STATX_ATIME_AT), at(STATX_MTIME_AT)


def mtime_ns(path, follow_symlinks=True):
    return times_ns(path, follow_symlinks)[1]
