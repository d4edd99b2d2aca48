// The server's log, as plug-ins and the registry see it.
#include "slapi.h"

#include <cstdarg>
#include <cstdio>

namespace {
FILE *log_stream;
}

extern "C" void host_log_set_stream(FILE *stream) {
    log_stream = stream;
}

extern "C" int slapi_log_error(int severity, const char *subsystem, const char *fmt, ...) {
    (void)severity;
    FILE *out = log_stream ? log_stream : stderr;
    std::va_list ap;
    va_start(ap, fmt);
    std::fprintf(out, "%s: ", subsystem ? subsystem : "slapi");
    std::vfprintf(out, fmt, ap);
    va_end(ap);
    return 0;
}
