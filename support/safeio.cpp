// SPDX-License-Identifier: MIT
#include "safeio.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

// The descriptor passed in is closed even when the duplication fails, so a caller must use the
// returned value and never the old number.
int descriptor_above_std(int fd) {
    if (fd < 0 || fd > STDERR_FILENO) {
        return fd;
    }
    int above = fcntl(fd, F_DUPFD, STDERR_FILENO + 1);
    int saved_errno = errno;
    close(fd);
    errno = saved_errno;
    return above;
}

int open_safely(const char *name, int flags, mode_t mode) {
    // O_TMPFILE includes the O_DIRECTORY bits, so the whole mask is compared; a plain AND would
    // take every O_DIRECTORY open for a creating one.
    bool creating = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
    int fd = creating ? open(name, flags, mode) : open(name, flags);
    return descriptor_above_std(fd);
}

// Writes larger than this fail with EINVAL on some systems.
static constexpr size_t largest_write = 2147475456;

ssize_t write_retry(int fd, const void *buffer, size_t count) {
    for (;;) {
        ssize_t written = write(fd, buffer, count);
        if (written >= 0) {
            return written;
        }
        if (errno == EINTR) {
            continue;
        }
        // The count is lowered at most once: a second EINVAL finds it equal to the limit and
        // returns -1.
        if (errno == EINVAL && count > largest_write) {
            count = largest_write;
            continue;
        }
        return -1;
    }
}
