// SPDX-License-Identifier: MIT
// Invariant checks of the fuzz targets: a broken one names itself and its line,
// then aborts, which the fuzzer records as a finding.
#pragma once

#include <stdio.h>
#include <stdlib.h>

[[noreturn]] inline void fuzz_check_failed(const char *condition, const char *file, int line) {
    fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    abort();
}

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? static_cast<void>(0) : fuzz_check_failed(#condition, __FILE__, __LINE__))
