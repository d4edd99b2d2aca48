// SPDX-License-Identifier: MIT
// Descriptor utilities: opening without landing on 0, 1 or 2, writing with retry.
#pragma once

#include <sys/types.h>

// A descriptor other than 0, 1 and 2: one of those is duplicated to the lowest
// free descriptor from 3 up and closed (the errno of the duplication survives).
// Other values, -1 included, come back unchanged.
[[nodiscard]] int descriptor_above_std(int fd);

// open(name, flags, mode) (mode used only with O_CREAT/O_TMPFILE) passed
// through descriptor_above_std. -1 with errno on failure.
[[nodiscard]] int open_safely(const char *name, int flags, mode_t mode = 0);

// One write (it may be short): retried after EINTR, and with the count lowered
// to 2147475456 after EINVAL on a larger count. -1 with errno on failure.
[[nodiscard]] ssize_t write_retry(int fd, const void *buffer, size_t count);
