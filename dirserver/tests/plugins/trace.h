/* SPDX-License-Identifier: MIT */
/* What the test plug-ins share with the tests. */
#pragma once

#include <string.h>

/* The block handed to plug-in functions holds a trace under this code: every function
   called appends its plug-in's name and ";". */
#define TEST_TRACE_CODE 9000
#define TEST_TRACE_SIZE 256

static inline void test_trace_append(char *trace, const char *name) {
    size_t used = strlen(trace);
    size_t more = strlen(name);
    if (used + more + 2 > TEST_TRACE_SIZE) {
        return;
    }
    memcpy(trace + used, name, more);
    trace[used + more] = ';';
    trace[used + more + 1] = '\0';
}
