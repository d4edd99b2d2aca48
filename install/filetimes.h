// SPDX-License-Identifier: MIT
// Access and modification times: setting them, and comparing them allowing for
// the time-stamp resolution of the destination's file system.
#pragma once

#include <sys/stat.h>
#include <time.h>

// times[0] access, times[1] modification; null means now. Applied with
// microsecond precision (nanoseconds truncated). Through fd when it is not
// negative (falling back to name when that fails), else by name following links.
// 0, or -1 with errno.
int set_file_times_fd(int fd, const char *name, const struct timespec times[2]);
int set_file_times(const char *name, const struct timespec times[2]);

// Option of compare_times: allow for the destination file system's coarser
// time stamps (the source time is truncated to its resolution).
inline constexpr int COMPARE_TIMES_TRUNCATE_SOURCE = 1;

// Modification time of dest (dest_status) against source: -1 dest older, 0 same,
// 1 dest newer, -2 cannot tell. With COMPARE_TIMES_TRUNCATE_SOURCE the resolution
// of dest's device is estimated, probed by briefly changing dest's time when
// needed, and cached for the process; until it is known, a destination that is
// not older than the source may be reported as newer (1).
int compare_times(const char *dest_name, const struct stat *dest_status,
                  const struct stat *source_status, int options);
