// SPDX-License-Identifier: MIT
#include "xstrtoul.h"

#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "invariant.h"

// Multiplies *value by factor power times, saturating at ULONG_MAX.
static numeric_result scale(unsigned long *value, unsigned long factor, int power) {
    numeric_result result = numeric_ok;
    for (int i = 0; i < power; i++) {
        // Dividing first detects an overflow before the product can wrap. With a 64-bit unsigned
        // long, 20 scaled by 1024 six times saturates on the sixth step. Once saturated, the value
        // stays so, because the factors used are at least 2 and this test holds again.
        if (*value > ULONG_MAX / factor) {
            *value = ULONG_MAX;
            result = numeric_overflow;
        } else {
            *value *= factor;
        }
    }
    return result;
}

numeric_result xstrtoul(const char *text, char **end, int base, unsigned long *value,
                        const char *suffixes) {
    CHECK_INVARIANT("xstrtoul", 0 <= base && base <= 36);
    char *local_end;
    char **p = end ? end : &local_end;
    int result = numeric_ok;

    const unsigned char *q = reinterpret_cast<const unsigned char *>(text);
    while (isspace(*q)) {
        q++;
    }
    // strtoul would accept the sign and return the negated value as a large unsigned number, so it
    // is caught first.
    if (*q == '-') {
        *p = const_cast<char *>(text);
        return numeric_invalid;
    }

    // strtoul leaves the end unset for a base it refuses (1): no digits then.
    *p = const_cast<char *>(text);
    // strtoul leaves errno alone on success, so an old ERANGE would pass for an overflow.
    errno = 0;
    unsigned long number = strtoul(text, p, base);
    if (*p == text) {
        // Without digits, an accepted "k" counts as 1 and scales to 1024, but " k" is invalid
        // because the end still points at the blank. The **p test is needed since strchr also
        // finds the terminating NUL.
        if (suffixes && **p && strchr(suffixes, **p)) {
            number = 1;
        } else {
            return numeric_invalid;
        }
    } else if (errno != 0) {
        if (errno != ERANGE) {
            return numeric_invalid;
        }
        result = numeric_overflow;
    }

    if (!suffixes || **p == '\0') {
        *value = number;
        return static_cast<numeric_result>(result);
    }
    if (!strchr(suffixes, **p)) {
        *value = number;
        return static_cast<numeric_result>(result | numeric_bad_suffix);
    }

    unsigned long multiplier_base = 1024;
    int suffix_length = 1;
    if (strchr(suffixes, '0')) {
        // The third character is read only after an 'i', so the look-ahead never passes the NUL.
        // "1k" and "1kiB" give 1024, "1kB" gives 1000.
        if ((*p)[1] == 'i' && (*p)[2] == 'B') {
            suffix_length = 3;
        } else if ((*p)[1] == 'B' || (*p)[1] == 'D') {
            multiplier_base = 1000;
            suffix_length = 2;
        }
    }

    int overflow;
    switch (**p) {
    case 'b':
        overflow = scale(&number, 512, 1);
        break;
    case 'B':
        overflow = scale(&number, 1024, 1);
        break;
    case 'c':
        overflow = numeric_ok;
        break;
    case 'w':
        overflow = scale(&number, 2, 1);
        break;
    case 'k':
    case 'K':
        overflow = scale(&number, multiplier_base, 1);
        break;
    case 'M':
    case 'm':
        overflow = scale(&number, multiplier_base, 2);
        break;
    case 'G':
    case 'g':
        overflow = scale(&number, multiplier_base, 3);
        break;
    case 'T':
    case 't':
        overflow = scale(&number, multiplier_base, 4);
        break;
    case 'P':
        overflow = scale(&number, multiplier_base, 5);
        break;
    case 'E':
        overflow = scale(&number, multiplier_base, 6);
        break;
    case 'Z':
        overflow = scale(&number, multiplier_base, 7);
        break;
    case 'Y':
        overflow = scale(&number, multiplier_base, 8);
        break;
    default:
        *value = number;
        return static_cast<numeric_result>(result | numeric_bad_suffix);
    }

    result |= overflow;
    *p += suffix_length;
    // Text after the suffix does not undo the scaling: "5kx" stores 5120, leaves the end at "x"
    // and adds the bad suffix bit.
    if (**p) {
        result |= numeric_bad_suffix;
    }
    *value = number;
    return static_cast<numeric_result>(result);
}
