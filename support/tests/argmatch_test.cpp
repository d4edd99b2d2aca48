// SPDX-License-Identifier: MIT
#include "argmatch.h"

#include <errno.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"

namespace {

// The enumerators are the meanings behind the keywords. Two keywords share each one, which lets
// the tests tell harmless synonyms from real ambiguity.
enum method { none_m, simple_m, existing_m, numbered_m };
// Runs parallel to the values array: keywords[i] means values[i]. Only this array has a
// terminator, so a new keyword needs an entry at the same index in both.
const char *const keywords[] = {"none", "off",      "simple", "never", "existing",
                                "nil",  "numbered", "t",      nullptr};
const method values[] = {none_m,     none_m,     simple_m,   simple_m,
                         existing_m, existing_m, numbered_m, numbered_m};

// Results are keyword indexes, not enumerators. "n" begins none, never, nil and numbered, whose
// values differ, hence -2; "ne" leaves only never, index 3. "nonex" is longer than the keyword it
// resembles, so it matches nothing and gives -1.
TEST(MatchArgument, backup_keywords) {
    struct {
        const char *argument;
        ptrdiff_t expected;
    } rows[] = {
        {"numbered", 6}, {"nu", 6}, {"n", -2}, {"ne", 3},     {"e", 4},         {"x", -1}, {"t", 7},
        {"no", 0},       {"of", 1}, {"", -2},  {"nonex", -1}, {"simplest", -1}, {"ni", 5}, {"s", 2},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(match_argument(row.argument, keywords, values, sizeof values[0]), row.expected)
            << row.argument;
    }
}

TEST(MatchArgument, synonyms_and_no_values) {
    const char *const words[] = {"alpha", "alpaca", "beta", nullptr};
    const int same[] = {1, 1, 2};
    // An abbreviation of synonyms is the first of them.
    EXPECT_EQ(match_argument("alp", words, same, sizeof same[0]), 0);
    // Without values every second inexact match is ambiguous.
    EXPECT_EQ(match_argument("alp", words, nullptr, 0), -2);
    // Only one word starts with "b", so the missing values array does not matter.
    EXPECT_EQ(match_argument("b", words, nullptr, 0), 2);
    // An empty argument is the first keyword when all share one value.
    const int one[] = {7, 7, 7};
    EXPECT_EQ(match_argument("", words, one, sizeof one[0]), 0);
    const char *const empty[] = {nullptr};
    // A list holding just its terminator has no candidates, so even the empty argument is
    // unmatched (-1) and not ambiguous (-2).
    EXPECT_EQ(match_argument("", empty, nullptr, 0), -1);
}

// The reverse lookup gives the first of several synonyms: existing_m stands at indexes 4 and 5,
// and the keyword at 4 is returned.
TEST(ArgumentForValue, first_keyword_of_a_value) {
    method wanted = existing_m;
    EXPECT_STREQ(argument_for_value(&wanted, keywords, values, sizeof values[0]), "existing");
    wanted = numbered_m;
    EXPECT_STREQ(argument_for_value(&wanted, keywords, values, sizeof values[0]), "numbered");
    // An int carries the value because 42 lies outside the range of the enumeration.
    int missing = 42;
    EXPECT_EQ(argument_for_value(&missing, keywords, values, sizeof values[0]), nullptr);
}

// One line for each distinct value, with its synonyms joined by commas. The text is also pasted
// into a regular expression below, which works because it holds no character special there; a new
// keyword must keep to that or be escaped.
const char valid_list[] = "Valid arguments are:\n"
                          "  - `none', `off'\n"
                          "  - `simple', `never'\n"
                          "  - `existing', `nil'\n"
                          "  - `numbered', `t'\n";

TEST(ListValidArguments, synonyms_grouped) {
    testing::internal::CaptureStderr();
    list_valid_arguments(keywords, values, sizeof values[0]);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), valid_list);
}

// Exits with 3 so that the test can tell this hook from the default one, which exits with 1.
void hook_exits_3() {
    exit(3);
}
// Set by the hook that returns, and cleared by the test before the call it wants to observe.
bool hook_ran;
void hook_returns() {
    hook_ran = true;
}

TEST(MatchArgumentOrDie, reports_lists_then_hook) {
    program_name_guard name("prog");
    EXPECT_EXIT(
        match_argument_or_die("--backup", "x", keywords, values, sizeof values[0], hook_exits_3),
        testing::ExitedWithCode(3),
        std::string("^prog: invalid argument `x' for `--backup'\n") + valid_list + "$");
    // The argument "n" fits several values, so the message says ambiguous where the case above
    // says invalid. The pattern has no end anchor and leaves the list that follows unchecked.
    EXPECT_EXIT(
        match_argument_or_die("--backup", "n", keywords, values, sizeof values[0], hook_exits_3),
        testing::ExitedWithCode(3), "^prog: ambiguous argument `n' for `--backup'\n");
}

TEST(MatchArgumentOrDie, default_hook_prints_help_hint_and_exits_1) {
    program_name_guard name("prog");
    EXPECT_EXIT(match_argument_or_die("--backup", "zz", keywords, values, sizeof values[0]),
                testing::ExitedWithCode(1), "Try `prog --help' for more information.");
}

// A valid argument returns its index. After a bad one the hook comes back, so the call itself
// returns and hands on the -1.
TEST(MatchArgumentOrDie, valid_and_returning_hook) {
    EXPECT_EQ(
        match_argument_or_die("--backup", "nil", keywords, values, sizeof values[0], hook_returns),
        5);
    hook_ran = false;
    // Captures the expected complaint to keep it out of the test output; the text is dropped
    // below.
    testing::internal::CaptureStderr();
    EXPECT_EQ(
        match_argument_or_die("--backup", "q", keywords, values, sizeof values[0], hook_returns),
        -1);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(hook_ran);
}

// The last argument is a match result, and -1 selects the word "invalid". The apostrophe in the
// operand gets a backslash because it is also the closing mark.
TEST(ReportBadArgument, quotes_both_operands) {
    program_name_guard name("prog");
    testing::internal::CaptureStderr();
    report_bad_argument("$VERSION_CONTROL", "it's", -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "prog: invalid argument `it\\'s' for `$VERSION_CONTROL'\n");
}

} // namespace
