// SPDX-License-Identifier: MIT
// The server's log, as plug-ins and the registry see it.
#include "slapi.h"

#include <cstdarg>
#include <cstdio>

extern "C" int slapi_log_error(int severity, const char *subsystem, const char *fmt, ...) {
    (void)severity;
    std::va_list ap;
    va_start(ap, fmt);
    std::fprintf(stderr, "%s: ", subsystem ? subsystem : "slapi");
    std::vfprintf(stderr, fmt, ap);
    va_end(ap);
    return 0;
}
