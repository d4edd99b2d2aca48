// SPDX-License-Identifier: MIT
// The --version text and the product settings it shows.
#pragma once

#include <stddef.h>
#include <stdio.h>

extern const char vardel_package_name[]; // "Ostrel vardel"
extern const char vardel_version[];      // "6.9"
extern const char vardel_bug_address[];  // shown by the usage framing
extern const char vardel_authors[];      // the author credit of the build

// Writes the version text: "command (package) version" (or "package version"
// with a null command), the notice line, the licence paragraph and the author
// line(s) for the null-terminated list of names. No names is a programming
// error (abort); ten or more show nine names and "and others".
void print_version(FILE *stream, const char *command, const char *package, const char *version, ...)
    __attribute__((sentinel));

// The same with an array of n names.
void print_version_list(FILE *stream, const char *command, const char *package, const char *version,
                        const char *const *authors, size_t n);
