// SPDX-License-Identifier: MIT
// Debug-log routines.
#include "debug-log.h"
#include "slapi.h"

#include <cstdarg>
#include <cstdio>

namespace {
// Formats a selected debug message once into a fixed buffer, then writes it to the extra stream,
// if lutil_debug_file set one, and to standard error.
FILE *log_file;
}

extern "C" void lutil_debug(int debug, int level, const char *fmt, ...) {
    if ((debug & level) == 0) {
        return;
    }
    char buffer[4096];
    buffer[0] = '\0';
    std::va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, ap);
    va_end(ap);
    buffer[sizeof buffer - 1] = '\0';
    if (log_file) {
        std::fputs(buffer, log_file);
        // Flushed per message, so the log is current even if the process then dies.
        std::fflush(log_file);
    }
    std::fputs(buffer, stderr);
}

extern "C" int lutil_debug_file(FILE *file) {
    log_file = file;
    ber_set_option(nullptr, LBER_OPT_LOG_PRINT_FILE, file);
    return 0;
}
