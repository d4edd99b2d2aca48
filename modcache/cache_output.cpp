// SPDX-License-Identifier: MIT
// The cache collected in memory and written to a private copy of standard output.
#include "cache_output.h"

#include "module_scan.h"
#include "safeio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

const char *program_name = "";
GString *cache;
int output_fd = -1;
int output_error = 0; // why the real standard output could not be taken, or 0
bool finished = false;

void check_finished() {
    if (!finished) {
        // What module code left in standard output's buffer goes out first, to standard error.
        fflush(stdout);
        report("%s: a module ended the run before the cache was complete\n", program_name);
        _exit(1);
    }
}

// Descriptor 1 for module code: standard error, or /dev/null when that is closed too.
void divert_standard_output() {
    if (dup2(STDERR_FILENO, STDOUT_FILENO) == STDOUT_FILENO) {
        return;
    }
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0 && null != STDOUT_FILENO) {
        (void)dup2(null, STDOUT_FILENO);
        close(null);
    }
}

// 0 when all of the cache reached the descriptor, else errno.
int write_cache() {
    if (cache->len == 0) {
        return 0;
    }
    if (output_fd < 0) {
        return output_error;
    }
    if (full_write(output_fd, cache->str, cache->len) < cache->len) {
        return errno;
    }
    return 0;
}

} // namespace

void cache_output_begin(const char *program) {
    program_name = program;
    cache = g_string_new(nullptr);
    output_fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    output_error = output_fd < 0 ? errno : 0;
    divert_standard_output();
    atexit(check_finished);
    at_quick_exit(check_finished);
}

void cache_printf(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    g_string_append_vprintf(cache, format, arguments);
    va_end(arguments);
}

int cache_output_end(int status) {
    finished = true;
    int error = write_cache();
    if (output_fd >= 0 && close(output_fd) != 0 && error == 0) {
        error = errno;
    }
    output_fd = -1;
    g_string_free(cache, TRUE);
    cache = nullptr;
    if (error == 0) {
        return status;
    }
    report("%s: write error: %s\n", program_name, g_strerror(error));
    return 1;
}
