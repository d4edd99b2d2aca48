// SPDX-License-Identifier: MIT
#include "argmatch.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "diagnostics.h"
#include "quote.h"

static void usage_failure() {
    usage(EXIT_FAILURE);
}

argument_hook argument_failure_hook = usage_failure;

static bool same_value(const void *values, size_t value_size, size_t a, size_t b) {
    const char *base = static_cast<const char *>(values);
    // Compares raw bytes, so any padding in the value type takes part.
    return memcmp(base + a * value_size, base + b * value_size, value_size) == 0;
}

ptrdiff_t match_argument(const char *argument, const char *const *keywords, const void *values,
                         size_t value_size) {
    size_t length = strlen(argument);
    ptrdiff_t found = -1;
    bool ambiguous = false;
    for (size_t i = 0; keywords[i]; i++) {
        if (strncmp(keywords[i], argument, length) != 0) {
            continue;
        }
        // An exact match wins at once, even after several longer keywords matched as prefixes.
        if (strlen(keywords[i]) == length) {
            return static_cast<ptrdiff_t>(i);
        }
        if (found == -1) {
            found = static_cast<ptrdiff_t>(i);
        } else if (!values || !same_value(values, value_size, static_cast<size_t>(found), i)) {
            ambiguous = true;
        }
    }
    return ambiguous ? -2 : found;
}

void report_bad_argument(const char *context, const char *argument, ptrdiff_t problem) {
    error(0, 0, problem == -1 ? _("invalid argument %s for %s") : _("ambiguous argument %s for %s"),
          quote_with_style_n(0, locale_quoting_style, argument), quote_name_n(1, context));
}

void list_valid_arguments(const char *const *keywords, const void *values, size_t value_size) {
    fputs(_("Valid arguments are:"), stderr);
    size_t line_opener = 0;
    for (size_t i = 0; keywords[i]; i++) {
        // Only neighbours share a line, so synonyms must be adjacent in the table: values 0, 0, 1
        // print two lines.
        if (i == 0 || !values || !same_value(values, value_size, line_opener, i)) {
            fprintf(stderr, "\n  - `%s'", keywords[i]);
            line_opener = i;
        } else {
            fprintf(stderr, ", `%s'", keywords[i]);
        }
    }
    putc('\n', stderr);
}

ptrdiff_t match_argument_or_die(const char *context, const char *argument,
                                const char *const *keywords, const void *values, size_t value_size,
                                argument_hook hook) {
    ptrdiff_t index = match_argument(argument, keywords, values, value_size);
    if (index >= 0) {
        return index;
    }
    report_bad_argument(context, argument, index);
    list_valid_arguments(keywords, values, value_size);
    (hook ? hook : argument_failure_hook)();
    // Reached only if the hook returns; an ambiguous word then yields -1 too, not -2.
    return -1;
}

const char *argument_for_value(const void *value, const char *const *keywords, const void *values,
                               size_t value_size) {
    const char *base = static_cast<const char *>(values);
    for (size_t i = 0; keywords[i]; i++) {
        // The first of several synonyms is the one returned, so table order decides the name
        // shown.
        if (memcmp(value, base + i * value_size, value_size) == 0) {
            return keywords[i];
        }
    }
    return nullptr;
}
