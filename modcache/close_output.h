// SPDX-License-Identifier: MIT
// Closing standard output for the cache generators, whose whole product is what they wrote there.
#pragma once

#include "closeout.h"
#include "module_scan.h"

#include <cerrno>
#include <cstdio>

// Closes standard output as the command-line tools do (close_stream_status).  Returns status
// when everything written reached it; otherwise reports "PROGRAM: write error" on standard
// error and returns 1, since a truncated cache redirected into place must not pass for a good
// one.  Unlike the tools' at-exit check, the status is returned: these programs report through
// GLib and end by returning from main.
[[nodiscard]] inline int close_output(const char *program, int status) {
    if (close_stream_status(stdout) == 0) {
        return status;
    }
    int error = errno;
    if (error) {
        report("%s: write error: %s\n", program, g_strerror(error));
    } else {
        report("%s: write error\n", program);
    }
    return 1;
}
