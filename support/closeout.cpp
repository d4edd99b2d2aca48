// SPDX-License-Identifier: MIT
// Checks at exit that standard output and standard error were written cleanly.
#include "closeout.h"

#include <errno.h>
#include <stdio_ext.h>
#include <string.h>
#include <unistd.h>

#include "diagnostics.h"
#include "quote.h"

namespace {
const char *stdout_file_name = nullptr;
}

void set_stdout_file_name(const char *name) {
    stdout_file_name = name;
}

int close_stream_status(FILE *stream) {
    // Both stream queries come before fclose, after which the stream may no longer be used.
    bool pending = __fpending(stream) != 0;
    bool earlier_error = ferror(stream) != 0;
    bool close_failed = fclose(stream) != 0;
    // With descriptor 1 closed from the start, an unused stream fails with EBADF and nothing
    // pending, which gives 0; the same failure with unwritten bytes gives -1.
    if (earlier_error || (close_failed && (pending || errno != EBADF))) {
        if (!close_failed) {
            errno = 0;
        }
        return -1;
    }
    return 0;
}

void close_stdout_at_exit() {
    if (close_stream_status(stdout) != 0) {
        // Saved first, because translating, quoting and printing below may all change errno.
        int error_number = errno;
        const char *text = _("write error");
        // Written by hand: error() would flush the standard output just closed.
        if (stdout_file_name) {
            fprintf(stderr, "%s: %s: %s", program_invocation_name, quote_colon(stdout_file_name),
                    text);
        } else {
            fprintf(stderr, "%s: %s", program_invocation_name, text);
        }
        if (error_number != 0) {
            fprintf(stderr, ": %s", strerror(error_number));
        }
        fputc('\n', stderr);
        fflush(stderr);
        // This already runs inside exit(), which must not be entered again; _exit skips stdio
        // flushing, hence the fflush above.
        _exit(failure_exit_status);
    }
    // Standard error is closed last so that a failure of standard output can still be reported on
    // it.
    if (close_stream_status(stderr) != 0) {
        _exit(failure_exit_status);
    }
}
