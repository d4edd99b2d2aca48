// SPDX-License-Identifier: MIT
// The --version text.
#include "version.h"

#include <stdarg.h>
#include <stdlib.h>

#include "i18n.h"
#include "invariant.h"

const char vardel_package_name[] = "Ostrel vardel";
const char vardel_version[] = "6.9";
const char vardel_bug_address[] = "vardel-bugs@ostrel.example";
const char vardel_authors[] = VARDEL_AUTHORS;

namespace {
const int notice_year = 2026;
const char notice_holder[] = "Ostrel";
} // namespace

void print_version_list(FILE *stream, const char *command, const char *package, const char *version,
                        const char *const *authors, size_t n) {
    if (command) {
        fprintf(stream, "%s (%s) %s\n", command, package, version);
    } else {
        fprintf(stream, "%s %s\n", package, version);
    }

    fprintf(stream, "Copyright %s %d %s", _("(C)"), notice_year, notice_holder);
    // The leading newline ends the notice line written just above.
    fputs(_("\n"
            "License: the terms distributed with the vardel sources.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n"
            "\n"),
          stream);

    const char *const *a = authors;
    // Each count has its own complete sentence instead of one joined from pieces, so a translation
    // can change word order and punctuation freely. Zero must not get past its case, since the
    // next one reads a[0].
    switch (n) {
    case 0:
        invariant_failed("print_version_list", "at least one author");
    case 1:
        fprintf(stream, _("Written by %s.\n"), a[0]);
        break;
    case 2:
        fprintf(stream, _("Written by %s and %s.\n"), a[0], a[1]);
        break;
    case 3:
        fprintf(stream, _("Written by %s, %s, and %s.\n"), a[0], a[1], a[2]);
        break;
    case 4:
        fprintf(stream, _("Written by %s, %s, %s,\nand %s.\n"), a[0], a[1], a[2], a[3]);
        break;
    case 5:
        fprintf(stream, _("Written by %s, %s, %s,\n%s, and %s.\n"), a[0], a[1], a[2], a[3], a[4]);
        break;
    case 6:
        fprintf(stream, _("Written by %s, %s, %s,\n%s, %s, and %s.\n"), a[0], a[1], a[2], a[3],
                a[4], a[5]);
        break;
    case 7:
        fprintf(stream, _("Written by %s, %s, %s,\n%s, %s, %s, and %s.\n"), a[0], a[1], a[2], a[3],
                a[4], a[5], a[6]);
        break;
    case 8:
        fprintf(stream, _("Written by %s, %s, %s,\n%s, %s, %s, %s,\nand %s.\n"), a[0], a[1], a[2],
                a[3], a[4], a[5], a[6], a[7]);
        break;
    case 9:
        fprintf(stream, _("Written by %s, %s, %s,\n%s, %s, %s, %s,\n%s, and %s.\n"), a[0], a[1],
                a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
        break;
    default:
        fprintf(stream, _("Written by %s, %s, %s,\n%s, %s, %s, %s,\n%s, %s, and others.\n"), a[0],
                a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
        break;
    }
}

void print_version(FILE *stream, const char *command, const char *package, const char *version,
                   ...) {
    // Only the first nine names are ever shown; the rest are only counted.
    const char *authors[10];
    size_t n = 0;
    va_list names;
    va_start(names, version);
    while (const char *name = va_arg(names, const char *)) {
        // Storing stops at ten while counting goes on: with 12 names, slots 0 to 9 are filled and
        // n ends at 12, which selects the default case, and that reads no further than a[8].
        if (n < 10) {
            authors[n] = name;
        }
        n++;
    }
    va_end(names);
    print_version_list(stream, command, package, version, authors, n);
}
