// SPDX-License-Identifier: MIT
// Option numbers and keyword matching. The first byte picks the base and the
// suffix set, the text runs to the first NUL; after it come NUL-separated
// keywords, whose match of the text is checked against a plain search.
#include <errno.h>
#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "argmatch.h"
#include "xstrtoul.h"

namespace {

// Drives xstrtoul and match_argument from one input, each judged against a second way of getting
// the answer: strtoul for the number, a linear scan for the keyword. The entry point splits the
// bytes and hands the same text to both checkers, the number first. Nothing is kept from one input
// to the next.
const char *const suffix_sets[] = {nullptr, "", "bkKmMGTPEZY0", "bBcwkKmMgGtTPEZY", "kKMG0"};

void check_number(const std::string &text, int base, const char *suffixes) {
    char *end = nullptr;
    // A marker value: an invalid result must leave it untouched.
    unsigned long value = 12345;
    numeric_result result = xstrtoul(text.c_str(), &end, base, &value, suffixes);
    FUZZ_CHECK(result >= numeric_ok && result <= numeric_invalid);
    FUZZ_CHECK(end >= text.c_str() && end <= text.c_str() + text.size());
    if (result == numeric_invalid) {
        FUZZ_CHECK(value == 12345);
    }
    // Tested as a bit, since overflow may come combined with another flag.
    if (result & numeric_overflow) {
        FUZZ_CHECK(value == ULONG_MAX);
    }
    // strtoul would accept a minus sign and negate, so such text has no reference value.
    if (suffixes || text.find('-') != std::string::npos) {
        return;
    }
    // Without suffixes the number is strtoul's, but no minus sign is taken.
    errno = 0;
    // Preset because strtoul may leave the end pointer unset for a base it rejects, such as 1;
    // that then counts as no number.
    char *plain_end = const_cast<char *>(text.c_str());
    unsigned long plain = strtoul(text.c_str(), &plain_end, base);
    if (plain_end == text.c_str()) {
        FUZZ_CHECK(result == numeric_invalid);
    } else {
        FUZZ_CHECK(end == plain_end);
        FUZZ_CHECK(value == plain);
        FUZZ_CHECK((result == numeric_overflow) == (errno == ERANGE));
    }
}

void check_match(const std::string &argument, const std::vector<std::string> &keywords) {
    std::vector<const char *> table;
    std::vector<int> values;
    for (const std::string &k : keywords) {
        table.push_back(k.c_str());
        // Keywords share a value when their first bytes agree modulo 3: for an empty argument, "a"
        // and "d" (97 and 100) give index 0, while "a" and "b" give -2.
        values.push_back(static_cast<unsigned char>(k.empty() ? 0 : k[0]) % 3);
    }
    table.push_back(nullptr);
    // The second pass has no values, so any two prefix matches without an exact one are ambiguous.
    for (const void *value_table :
         {static_cast<const void *>(values.data()), static_cast<const void *>(nullptr)}) {
        ptrdiff_t got = match_argument(argument.c_str(), table.data(), value_table, sizeof(int));
        ptrdiff_t exact = -1, first = -1;
        bool ambiguous = false;
        for (size_t i = 0; i < keywords.size(); i++) {
            if (keywords[i].compare(0, argument.size(), argument) != 0 ||
                keywords[i].size() < argument.size()) {
                continue;
            }
            if (keywords[i] == argument && exact == -1) {
                exact = static_cast<ptrdiff_t>(i);
            }
            if (first == -1) {
                first = static_cast<ptrdiff_t>(i);
            } else if (!value_table || values[i] != values[static_cast<size_t>(first)]) {
                ambiguous = true;
            }
        }
        // An exact match wins even over an ambiguity; with no match at all, first is still -1.
        ptrdiff_t expected = exact != -1 ? exact : ambiguous ? -2 : first;
        FUZZ_CHECK(got == expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) {
        return 0;
    }
    int base = data[0] % 37;
    // Byte 84 gives base 10 and set 2, as 84 = 2 * 37 + 10.
    const char *suffixes = suffix_sets[data[0] / 37 % 5];
    std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    size_t nul = rest.find('\0');
    std::string text = rest.substr(0, nul);
    check_number(text, base, suffixes);

    std::vector<std::string> keywords;
    while (nul != std::string::npos && keywords.size() < 64) {
        size_t next = rest.find('\0', nul + 1);
        // A trailing NUL yields a last, empty keyword.
        keywords.push_back(rest.substr(nul + 1, next == std::string::npos ? next : next - nul - 1));
        nul = next;
    }
    check_match(text, keywords);
    return 0;
}
