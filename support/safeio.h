// SPDX-License-Identifier: MIT
// Descriptor utilities: opening without landing on 0, 1 or 2, writing with
// retry, writing a whole buffer. Header-only: the extension modules use it
// without linking the rest of this library.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include "retry.h"

// A descriptor other than 0, 1 and 2: one of those is duplicated to the lowest
// free descriptor from 3 up and closed (the errno of the duplication survives).
// Other values, -1 included, come back unchanged.
[[nodiscard]] inline int descriptor_above_std(int fd) {
    if (fd < 0 || fd > STDERR_FILENO) {
        return fd;
    }
    int above = fcntl(fd, F_DUPFD, STDERR_FILENO + 1);
    int saved_errno = errno;
    close(fd);
    errno = saved_errno;
    return above;
}

// open(name, flags, mode) (mode used only with O_CREAT/O_TMPFILE) passed
// through descriptor_above_std. -1 with errno on failure.
[[nodiscard]] inline int open_safely(const char *name, int flags, mode_t mode = 0) {
    bool creating = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
    int fd = creating ? open(name, flags, mode) : open(name, flags);
    return descriptor_above_std(fd);
}

// One write (it may be short): retried after EINTR, and with the count lowered
// to 2147475456 after EINVAL on a larger count (writes larger than that fail
// so on some systems). -1 with errno on failure.
[[nodiscard]] inline ssize_t write_retry(int fd, const void *buffer, size_t count) {
    constexpr size_t largest_write = 2147475456;
    ssize_t written = retry_after_signal(-1, write, fd, buffer, count);
    if (written < 0 && errno == EINVAL && count > largest_write) {
        written = retry_after_signal(-1, write, fd, buffer, largest_write);
    }
    return written;
}

// Writes all n bytes, stopping early at an error or at a write of 0 bytes (then
// errno is ENOSPC). Returns the count written.
[[nodiscard]] inline size_t full_write(int fd, const void *buffer, size_t n) {
    const char *p = static_cast<const char *>(buffer);
    size_t written = 0;
    while (written < n) {
        ssize_t w = write_retry(fd, p + written, n - written);
        if (w < 0) {
            break;
        }
        if (w == 0) {
            errno = ENOSPC;
            break;
        }
        written += (size_t)w;
    }
    return written;
}
