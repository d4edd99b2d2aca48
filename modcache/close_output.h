// SPDX-License-Identifier: MIT
// Closing standard output for the cache generators, whose whole product is what they wrote there.
#pragma once

#include "module_scan.h"

#include <cerrno>
#include <cstdio>

// Flushes and closes standard output.  Returns status when everything written reached it;
// otherwise reports "PROGRAM: write error" on standard error and returns 1, since a truncated
// cache redirected into place must not pass for a good one.
[[nodiscard]] inline int close_output(const char *program, int status) {
    bool earlier_failure = ferror(stdout) != 0;
    errno = 0;
    bool close_failure = fclose(stdout) != 0;
    if (!earlier_failure && !close_failure) {
        return status;
    }
    int error = close_failure ? errno : 0;
    if (error) {
        report("%s: write error: %s\n", program, g_strerror(error));
    } else {
        report("%s: write error\n", program);
    }
    return 1;
}
