// SPDX-License-Identifier: MIT
// Keyword arguments: exact keywords or unambiguous abbreviations.
//
// A keyword table is a null-terminated array of strings; the optional value
// array runs parallel to it, each value value_size bytes, compared byte for byte.
// Keywords sharing a value are synonyms and should stand next to each other.
#pragma once

#include <stddef.h>

using argument_hook = void (*)();

// Called by match_argument_or_die after a bad keyword has been reported. Tools
// set it to their usage routine with status 1, which is also the default.
extern argument_hook argument_failure_hook;

// Index of the matching keyword, -1 when none matches, -2 when the argument is
// an abbreviation of keywords with different values (or of several keywords
// when values is null).
[[nodiscard]] ptrdiff_t match_argument(const char *argument, const char *const *keywords,
                                       const void *values, size_t value_size);

// match_argument; on -1 or -2 reports the argument, lists the valid keywords,
// runs hook (argument_failure_hook when null) and returns -1 if the hook returns.
ptrdiff_t match_argument_or_die(const char *context, const char *argument,
                                const char *const *keywords, const void *values, size_t value_size,
                                argument_hook hook = nullptr);

// "invalid argument %s for %s" (problem -1) or "ambiguous argument %s for %s"
// to standard error, the argument quoted in slot 0 and the context in slot 1.
void report_bad_argument(const char *context, const char *argument, ptrdiff_t problem);

// "Valid arguments are:" and one line per distinct value, synonyms together.
void list_valid_arguments(const char *const *keywords, const void *values, size_t value_size);

// First keyword whose value equals *value, or null.
const char *argument_for_value(const void *value, const char *const *keywords, const void *values,
                               size_t value_size);
