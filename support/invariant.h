// SPDX-License-Identifier: MIT
// Broken invariants: a record used against its rules, a state that cannot
// arise. A programming error, never input, so the checks stay on in every
// build. Header-only: the extension modules and the SLAPI registry use it
// without linking the rest of this library.
#pragma once

#include <stdio.h>
#include <stdlib.h>

// Reports "WHERE: assertion failed: WHAT" on standard error and aborts.
[[noreturn]] inline void invariant_failed(const char *where, const char *what) {
    fprintf(stderr, "%s: assertion failed: %s\n", where, what);
    abort();
}

// Checks condition; a failure names where and the condition as written.
#define CHECK_INVARIANT(where, condition)                                                          \
    ((condition) ? (void)0 : invariant_failed(where, #condition))

// "NAME:LINE" as one string literal, for a where that names the line.
#define INVARIANT_AT(name) name ":" INVARIANT_LINE_TEXT(__LINE__)
#define INVARIANT_LINE_TEXT(line) INVARIANT_STRINGIFY(line)
#define INVARIANT_STRINGIFY(text) #text
