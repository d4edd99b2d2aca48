// SPDX-License-Identifier: MIT
#include "xstrtoul.h"

#include <limits.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs xstrtoul over a table of texts and compares the result code, the stored value and the place
// where parsing stopped, then covers a null end pointer and bases out of range. These are the
// suffix letters accepted by most rows. The final 0 is a flag, not a suffix: it allows a second
// part after the letter, where B or D switches from powers of 1024 to powers of 1000 and iB keeps
// 1024.
const char size_suffixes[] = "bkKmMGTPEZY0";

// A null suffixes field turns suffix checking off: "12abc" is then fine and leaves "abc" as the
// rest, whereas with a list an unknown letter gives numeric_bad_suffix.
struct case_row {
    const char *text;
    int base;
    const char *suffixes;
    numeric_result result;
    unsigned long value; // checked unless the result is numeric_invalid
    const char *rest;    // what *end points at
};

// "10kB" is 10 * 1000 and "10KiB" is 10 * 1024. "16E" is 2^4 * 2^60 = 2^64, one more than 64 bits
// hold, so the value is clamped to ULONG_MAX. An overflow and a bad suffix can occur together and
// have a combined code, as in "1Yx".
TEST(Xstrtoul, table) {
    const case_row rows[] = {
        {"10k", 10, size_suffixes, numeric_ok, 10240, ""},
        {"10kB", 10, size_suffixes, numeric_ok, 10000, ""},
        {"10KiB", 10, size_suffixes, numeric_ok, 10240, ""},
        {"10KD", 10, size_suffixes, numeric_ok, 10000, ""},
        {"k", 10, size_suffixes, numeric_ok, 1024, ""},
        {"10x", 10, size_suffixes, numeric_bad_suffix, 10, "x"},
        {"10kx", 10, size_suffixes, numeric_bad_suffix, 10240, "x"},
        {"10kiB", 10, size_suffixes, numeric_ok, 10240, ""},
        {"10Ki", 10, size_suffixes, numeric_bad_suffix, 10240, "i"},
        {"3M", 10, size_suffixes, numeric_ok, 3UL << 20, ""},
        {"3MB", 10, size_suffixes, numeric_ok, 3000000, ""},
        {"2G", 10, size_suffixes, numeric_ok, 2UL << 30, ""},
        {"16E", 10, size_suffixes, numeric_overflow, ULONG_MAX, ""},
        {"1Z", 10, size_suffixes, numeric_overflow, ULONG_MAX, ""},
        {"1Y", 10, size_suffixes, numeric_overflow, ULONG_MAX, ""},
        {"1Yx", 10, size_suffixes, numeric_bad_suffix_overflow, ULONG_MAX, "x"},
        {"99999999999999999999", 10, size_suffixes, numeric_overflow, ULONG_MAX, ""},
        {"99999999999999999999k", 10, size_suffixes, numeric_overflow, ULONG_MAX, ""},
        {"99999999999999999999q", 10, size_suffixes, numeric_bad_suffix_overflow, ULONG_MAX, "q"},
        {"3b", 10, size_suffixes, numeric_ok, 1536, ""},
        {"-1", 10, size_suffixes, numeric_invalid, 0, nullptr},
        {"  -1", 10, nullptr, numeric_invalid, 0, nullptr},
        {"", 10, size_suffixes, numeric_invalid, 0, nullptr},
        {"x", 10, size_suffixes, numeric_invalid, 0, nullptr},
        // An accepted letter without a multiplier of its own.
        {"5q", 10, "q", numeric_bad_suffix, 5, "q"},
        // Without the 0 flag a second suffix letter is not taken.
        {"10kB", 10, "kB", numeric_bad_suffix, 10240, "B"},
        {"4c", 10, "cw", numeric_ok, 4, ""},
        {"4w", 10, "cw", numeric_ok, 8, ""},
        {"12abc", 0, nullptr, numeric_ok, 12, "abc"},
        {"abc", 0, nullptr, numeric_invalid, 0, nullptr},
        {" 7", 0, nullptr, numeric_ok, 7, ""},
        {"+7", 0, nullptr, numeric_ok, 7, ""},
        {"0x10", 0, nullptr, numeric_ok, 16, ""},
        {"010", 0, nullptr, numeric_ok, 8, ""},
        {"4294967295", 0, nullptr, numeric_ok, 4294967295UL, ""},
        {"18446744073709551616", 0, nullptr, numeric_overflow, ULONG_MAX, ""},
#if ULONG_MAX > 0xffffffffUL
        // Only a 64-bit unsigned long holds these.
        {"4G", 10, size_suffixes, numeric_ok, 4UL << 30, ""},
        {"1T", 10, size_suffixes, numeric_ok, 1UL << 40, ""},
        {"1P", 10, size_suffixes, numeric_ok, 1UL << 50, ""},
        {"1E", 10, size_suffixes, numeric_ok, 1UL << 60, ""},
        {"4294967296", 0, nullptr, numeric_ok, 4294967296UL, ""},
        {"18446744073709551615", 0, nullptr, numeric_ok, ULONG_MAX, ""},
#else
        // The same texts overflow a 32-bit one.
        {"4G", 10, size_suffixes, numeric_overflow, ULONG_MAX, ""},
        {"1T", 10, size_suffixes, numeric_overflow, ULONG_MAX, ""},
        {"1E", 10, size_suffixes, numeric_overflow, ULONG_MAX, ""},
        {"4294967296", 0, nullptr, numeric_overflow, ULONG_MAX, ""},
        {"18446744073709551615", 0, nullptr, numeric_overflow, ULONG_MAX, ""},
#endif
        {"zz", 36, nullptr, numeric_ok, 35 * 36 + 35, ""},
        {"777", 8, nullptr, numeric_ok, 0777, ""},
        // Base 1 has no digits: a bare suffix letter still counts as one unit.
        {"1", 1, nullptr, numeric_invalid, 0, nullptr},
        {"k", 1, size_suffixes, numeric_ok, 1024, ""},
    };
    for (const case_row &row : rows) {
        // A value that no row expects, so that an unwanted store on invalid input shows up.
        unsigned long value = 424242;
        char *end = nullptr;
        numeric_result result = xstrtoul(row.text, &end, row.base, &value, row.suffixes);
        EXPECT_EQ(result, row.result) << row.text;
        // For invalid input the end pointer is not compared, which is why those rows have a null
        // rest.
        if (row.result == numeric_invalid) {
            EXPECT_EQ(value, 424242UL) << row.text << ": nothing stored";
        } else {
            // The value counts even beside a bad suffix: "10kx" has already been scaled to 10240
            // when the x stops it.
            EXPECT_EQ(value, row.value) << row.text;
            EXPECT_STREQ(end, row.rest) << row.text;
        }
    }
}

// A caller that doesn't need the stopping point may pass null; the suffix is still applied, giving
// 2 * 1024.
TEST(Xstrtoul, end_may_be_null) {
    unsigned long value = 0;
    EXPECT_EQ(xstrtoul("2k", nullptr, 10, &value, size_suffixes), numeric_ok);
    EXPECT_EQ(value, 2048UL);
}

TEST(XstrtoulDeathTest, base_out_of_range) {
    unsigned long value;
    // 37 and -1 lie just outside the accepted range of 0 to 36. The child must die with "xstrtoul"
    // in its error output, so value is never read here.
    EXPECT_DEATH((void)xstrtoul("1", nullptr, 37, &value, nullptr), "xstrtoul");
    EXPECT_DEATH((void)xstrtoul("1", nullptr, -1, &value, nullptr), "xstrtoul");
}

} // namespace
