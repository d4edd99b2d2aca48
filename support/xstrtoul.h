// SPDX-License-Identifier: MIT
// Option arguments to unsigned numbers, with size suffixes.
#pragma once

// Result codes; the values combine as bits.
enum numeric_result : int {
    numeric_ok = 0,
    numeric_overflow = 1,            // the stored value is ULONG_MAX
    numeric_bad_suffix = 2,          // the stored value is the number read so far
    numeric_bad_suffix_overflow = 3, // both
    numeric_invalid = 4,             // nothing stored
};

// Converts text (base 0 to 36; another base aborts) into *value. A leading
// minus sign is refused. With suffixes null, whatever follows the number is
// ignored; otherwise it must be one accepted suffix letter (multipliers b 512,
// B 1024, c 1, w 2, k/K, M/m, G/g, T/t, P, E, Z, Y powers of 1024). When
// suffixes holds '0', a letter may be followed by "iB" (1024) or "B"/"D" (1000).
// A bare suffix letter counts as 1 of its unit. *end, when asked for, is left
// after the last character used.
[[nodiscard]] numeric_result xstrtoul(const char *text, char **end, int base, unsigned long *value,
                                      const char *suffixes);
