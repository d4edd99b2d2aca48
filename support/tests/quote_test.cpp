// SPDX-License-Identifier: MIT
#include "quote.h"

#include <errno.h>
#include <libintl.h>
#include <limits.h>
#include <locale.h>
#include <malloc.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "diagnostics.h"
#include "fixtures.h"

namespace {

using namespace std::string_view_literals;

// Switches LC_ALL for the lifetime of the guard.
struct locale_guard {
    // When the named locale isn't installed, setlocale returns null and changes nothing; the
    // EXPECT records a failure and the test runs on in the old locale.
    explicit locale_guard(const char *name) {
        EXPECT_NE(setlocale(LC_ALL, name), nullptr) << name;
    }
    // Goes back to "C" and not to the locale found on entry, so guards don't nest: the end of an
    // inner one would also end the outer one's locale.
    ~locale_guard() {
        setlocale(LC_ALL, "C");
    }
};

// Runs the quoting twice: a pass without a buffer only measures, then a second call gives the
// text. Taking the length from the first pass keeps embedded NULs in the view and makes a
// comparison fail if the two calls disagree. The view doesn't own its text, so compare it before
// quoting anything else.
std::string_view quoted(quoting_style style, std::string_view arg) {
    quoting_options options = {style, {}};
    size_t length = quote_into_buffer(nullptr, 0, arg.data(), arg.size(), &options);
    return {quote_with_style_mem(0, style, arg.data(), arg.size()), length};
}

// The fields are views so that a NUL can be part of the text. Rows with a NUL inside need the sv
// suffix, because a view built from a plain literal stops at the first NUL.
struct quote_case {
    quoting_style style;
    std::string_view arg;
    std::string_view expected;
};

const quote_case c_locale_cases[] = {
    {literal_quoting_style, "a b\n\t\x01", "a b\n\t\x01"},
    {literal_quoting_style, "a\0b"sv, "a\0b"sv},

    {shell_quoting_style, "abc", "abc"},
    {shell_quoting_style, "a b", "'a b'"},
    {shell_quoting_style, "it's", "'it'\\''s'"},
    {shell_quoting_style, "", "''"},
    {shell_quoting_style, "#x", "'#x'"},
    {shell_quoting_style, "x#y", "x#y"},
    {shell_quoting_style, "~x", "'~x'"},
    {shell_quoting_style, "x~", "x~"},
    {shell_quoting_style, "{", "'{'"},
    {shell_quoting_style, "}", "'}'"},
    {shell_quoting_style, "{x", "{x"},
    {shell_quoting_style, "a\tb", "'a\tb'"},
    {shell_quoting_style, "a\\b", "'a\\b'"},
    {shell_quoting_style, "why?", "'why?'"},
    {shell_quoting_style, "$HOME", "'$HOME'"},
    {shell_quoting_style, "a|b", "'a|b'"},
    {shell_quoting_style, "%+,-./:]_@", "%+,-./:]_@"},
    {shell_quoting_style, "\a", "\a"}, // bell stays as it is, no restart

    {shell_always_quoting_style, "abc", "'abc'"},
    {shell_always_quoting_style, "", "''"},
    {shell_always_quoting_style, "it's", "'it'\\''s'"},
    {shell_always_quoting_style, "a\nb", "'a\nb'"},

    {c_quoting_style, "abc", "\"abc\""},
    {c_quoting_style, "a\tb", "\"a\\tb\""},
    {c_quoting_style, "say \"hi\"", "\"say \\\"hi\\\"\""},
    {c_quoting_style, "?\?=", "\"?\\?=\""},
    {c_quoting_style, "?\?\?)", "\"?\?\\?)\""},
    {c_quoting_style, "??x", "\"??x\""},
    {c_quoting_style, "??", "\"??\""},
    {c_quoting_style, "\a\b\f\v\r\n\\", "\"\\a\\b\\f\\v\\r\\n\\\\\""},
    {c_quoting_style, "a'b", "\"a'b\""},
    {c_quoting_style, "\x01\x7f\xff", "\"\\001\\177\\377\""},
    {c_quoting_style, "a\0b"sv, "\"a\\000b\""},

    {escape_quoting_style, "a\nb c", "a\\nb c"},
    {escape_quoting_style, "a\"b'c", "a\"b'c"},
    {escape_quoting_style, "\0"sv, "\\000"},

    {locale_quoting_style, "abc", "`abc'"},
    {locale_quoting_style, "", "`'"},
    {locale_quoting_style, "it's", "`it\\'s'"},
    {locale_quoting_style, "a\nb", "`a\\nb'"},
    {locale_quoting_style, "a\"b", "`a\"b'"},
    {locale_quoting_style, "\xc3", "`\\303'"},
    {locale_quoting_style, "a b", "`a b'"},

    {clocale_quoting_style, "abc", "\"abc\""},
    {clocale_quoting_style, "a\"b", "\"a\\\"b\""},
    {clocale_quoting_style, "it's", "\"it's\""},
};

// Sets no locale itself: it relies on the "C" locale in which a C program starts and to which
// locale_guard returns.
TEST(QuoteEngine, styles_in_the_c_locale) {
    for (const quote_case &c : c_locale_cases) {
        EXPECT_EQ(quoted(c.style, c.arg), c.expected)
            << "style " << quoting_style_names[c.style] << " arg " << c.arg;
    }
}

// A lead byte followed by a wrong byte is escaped alone, so in "\xc3(" the parenthesis stays as it
// is. A sequence cut off by the end of the argument has each of its remaining bytes escaped. The
// shell and literal styles pass invalid bytes through.
const quote_case utf8_cases[] = {
    {locale_quoting_style, "caf\xc3\xa9", "`caf\xc3\xa9'"},
    {locale_quoting_style, "\xc3", "`\\303'"},
    {locale_quoting_style, "\xc3(", "`\\303('"},
    {locale_quoting_style, "a\xe2\x82", "`a\\342\\202'"},       // incomplete: all the rest
    {locale_quoting_style, "\xc2\x85", "`\\302\\205'"},         // U+0085 is not printable
    {locale_quoting_style, "\xe2\x82\xac!", "`\xe2\x82\xac!'"}, // euro sign
    {c_quoting_style, "\xff\xfe", "\"\\377\\376\""},
    {shell_quoting_style, "caf\xc3\xa9", "caf\xc3\xa9"},
    {shell_quoting_style, "\xc3", "\xc3"},
    {literal_quoting_style, "\xc3(", "\xc3("},
    {escape_quoting_style, "\xe2\x82\xac \xc3", "\xe2\x82\xac \\303"},
};

TEST(QuoteEngine, multibyte_and_invalid_sequences_in_utf8) {
    // Must come before the loop and live through it, as the locale decides which bytes form a
    // printable character.
    locale_guard utf8("C.UTF-8");
    for (const quote_case &c : utf8_cases) {
        EXPECT_EQ(quoted(c.style, c.arg), c.expected)
            << "style " << quoting_style_names[c.style] << " arg " << c.arg;
    }
}

// A catalogue for the language "xx" that turns the marks into guillemets:
// the closing mark is then two bytes and the apostrophe an ordinary byte.
void write_guillemet_catalogue(const std::string &root, const char *domain) {
    // Sorted by msgid, as the look-up without a hash table needs.
    const char *const entries[][2] = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"'", "\302\273"},
        {"`", "\302\253"},
    };
    // Must equal the number of rows in entries; it sizes the tables and enters every offset below.
    const uint32_t count = 3;
    std::string strings;
    // Indexed by side (0 for the msgids, 1 for the translations), then by entry; each pair holds a
    // length and a file offset.
    uint32_t tables[2][count][2];
    // The strings follow the header and both tables: 28 + 2 * 3 * 8 = 76 bytes from the start of
    // the file.
    uint32_t strings_at = 7 * 4 + 2 * count * 8;
    for (int side = 0; side < 2; side++) {
        for (uint32_t i = 0; i < count; i++) {
            // The length leaves out the NUL that is stored after each string. The msgids have
            // lengths 0, 1 and 1 and lie at 76, 77 and 79, so the first translation starts at 81.
            tables[side][i][0] = strlen(entries[i][side]);
            tables[side][i][1] = strings_at + strings.size();
            strings.append(entries[i][side]).push_back('\0');
        }
    }
    // The msgid table starts right after the header at 28 and the translation table at 28 + 24 =
    // 52. The order of the fwrite calls below has to match these offsets.
    const uint32_t header[7] = {0x950412de, 0, count, 7 * 4, 7 * 4 + count * 8, 0, 0};
    std::string dir = root + "/xx";
    // gettext looks for language/LC_MESSAGES/domain.mo below the bound directory, hence the two
    // levels. A failing ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    dir += "/LC_MESSAGES";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    FILE *out = fopen((dir + "/" + domain + ".mo").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    fwrite(header, sizeof header, 1, out);
    fwrite(tables, sizeof tables, 1, out);
    fwrite(strings.data(), strings.size(), 1, out);
    // Buffered data may reach the disk only here, so a write error can show up as late as the
    // close.
    ASSERT_EQ(fclose(out), 0);
}

using TranslatedMarks = temporary_directory;

// With a two-byte closing mark, an occurrence inside the argument must get one backslash before
// the whole mark, not one for each byte. The apostrophe then needs no escape, and the C style
// keeps its own double quotes whatever the catalogue says.
TEST_F(TranslatedMarks, closing_mark_escaped_as_a_whole) {
    const char *domain = "vardel-quote-test";
    write_guillemet_catalogue(root, domain);
    // Copied into a string because the pointer returned belongs to gettext and may not outlive the
    // next change of domain.
    std::string previous_domain = textdomain(nullptr);
    ASSERT_NE(bindtextdomain(domain, root.c_str()), nullptr);
    textdomain(domain);
    // GNU gettext ignores LANGUAGE in the plain "C" locale, so the catalogue takes effect only
    // under the guard below.
    setenv("LANGUAGE", "xx", 1);
    {
        locale_guard utf8("C.UTF-8");
        // Octal escapes: U+00AB is \302\253, U+00BB is \302\273.
        const quote_case cases[] = {
            {locale_quoting_style, "abc", "\302\253abc\302\273"},
            {locale_quoting_style, "a\302\273b", "\302\253a\\\302\273b\302\273"},
            {locale_quoting_style, "\302\273", "\302\253\\\302\273\302\273"},
            {locale_quoting_style, "a'b", "\302\253a'b\302\273"},
            // The mark starts at the last byte: it does not fit in the argument.
            {locale_quoting_style, std::string_view("a\302\273", 2), "\302\253a\\302\302\273"},
            {clocale_quoting_style, "a\"b", "\302\253a\"b\302\273"},
            {c_quoting_style, "a\302\273", "\"a\302\273\""},
        };
        for (const quote_case &c : cases) {
            EXPECT_EQ(quoted(c.style, c.arg), c.expected)
                << "style " << quoting_style_names[c.style] << " arg " << c.arg;
        }
    }
    // Other tests in this process expect the untranslated marks, so both the variable and the
    // domain have to be put back.
    unsetenv("LANGUAGE");
    textdomain(previous_domain.c_str());
}

// The tests above index the names by style, so a name's position must equal its enumerator's
// value. The values table runs in parallel.
TEST(QuoteEngine, style_names_table) {
    const char *names[] = {"literal", "shell", "shell-always", "c", "escape", "locale", "clocale"};
    for (int i = 0; i < 7; i++) {
        EXPECT_STREQ(quoting_style_names[i], names[i]);
        EXPECT_EQ(quoting_style_values[i], i);
    }
    // A null pointer after the seven names ends the list.
    EXPECT_EQ(quoting_style_names[7], nullptr);
}

// Without a translation the locale style returns the mark it was given, while the clocale style
// replaces either mark with a double quote.
TEST(QuoteEngine, locale_marks_without_a_catalogue) {
    EXPECT_STREQ(locale_quote_text("`", locale_quoting_style), "`");
    EXPECT_STREQ(locale_quote_text("'", locale_quoting_style), "'");
    EXPECT_STREQ(locale_quote_text("`", clocale_quoting_style), "\"");
    EXPECT_STREQ(locale_quote_text("'", clocale_quoting_style), "\"");
}

TEST(QuoteEngine, extra_set_only_with_backslash_escapes) {
    quoting_options options = {c_quoting_style, {}};
    // The return value is the previous state of the character: 0 on the first call, 1 on the
    // second, although both ask for 1.
    EXPECT_EQ(quoting_char_set(&options, ':', 1), 0);
    EXPECT_EQ(quoting_char_set(&options, ':', 1), 1);
    char buffer[32];
    // The six bytes are two quotes, a, a backslash, the colon and b. QUOTE_NO_SIZE makes the NUL
    // end the argument.
    EXPECT_EQ(quote_into_buffer(buffer, sizeof buffer, "a:b", QUOTE_NO_SIZE, &options), 6u);
    EXPECT_STREQ(buffer, "\"a\\:b\"");
    // Multibyte characters and escaped bytes skip the extra set.
    EXPECT_EQ(quoting_char_set(&options, '\xff', 1), 0);
    quote_into_buffer(buffer, sizeof buffer, "\xff", QUOTE_NO_SIZE, &options);
    EXPECT_STREQ(buffer, "\"\\377\"");

    // The colon is still in the set, but the literal style writes no backslashes and so takes no
    // notice of it.
    options.style = literal_quoting_style;
    quote_into_buffer(buffer, sizeof buffer, "a:b", QUOTE_NO_SIZE, &options);
    EXPECT_STREQ(buffer, "a:b");
    EXPECT_EQ(quoting_char_set(&options, ':', 0), 1);
    // The set has one bit per character in 32-bit words: ':' is 58 in ASCII, which gives word 1,
    // bit 26.
    EXPECT_EQ(options.extra_set[':' / 32] & (1u << (':' % 32)), 0u);
}

// A null options pointer stands for the shared defaults, which quote_colon, quote_char_escaped and
// quote_default build on. They outlive the test.
TEST(QuoteEngine, colon_follows_the_default_style) {
    EXPECT_STREQ(quote_colon("a:b"), "a:b");
    quoting_style_set(nullptr, c_quoting_style);
    EXPECT_EQ(quoting_style_get(nullptr), c_quoting_style);
    EXPECT_STREQ(quote_colon("a:b"), "\"a\\:b\"");
    EXPECT_STREQ(quote_char_escaped("a-b", '-'), "\"a\\-b\"");
    EXPECT_STREQ(quote_default("x y"), "\"x y\"");
    // Puts the literal default back; small_buffers passes null options and expects "abc" to come
    // out unquoted.
    quoting_style_set(nullptr, literal_quoting_style);
    EXPECT_STREQ(quote_default("x y"), "x y");
}

// The '#' filling shows that nothing is written past the given size. The return value is the full
// length without the NUL, however little was stored, so a caller can detect truncation by
// comparing it with the size.
TEST(QuoteIntoBuffer, small_buffers) {
    char buffer[8];
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(quote_into_buffer(buffer, 3, "abc", QUOTE_NO_SIZE, nullptr), 3u);
    EXPECT_EQ(std::string_view(buffer, 4), "abc#");

    quoting_options locale = {locale_quoting_style, {}};
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(quote_into_buffer(buffer, 3, "abc", QUOTE_NO_SIZE, &locale), 5u);
    EXPECT_EQ(std::string_view(buffer, 4), "`ab#");
    memset(buffer, '#', sizeof buffer);
    // Five bytes take the whole text but leave no room for a NUL, so none is written; with six
    // bytes it is.
    EXPECT_EQ(quote_into_buffer(buffer, 5, "abc", QUOTE_NO_SIZE, &locale), 5u);
    EXPECT_EQ(std::string_view(buffer, 6), "`abc'#");
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(quote_into_buffer(buffer, 6, "abc", QUOTE_NO_SIZE, &locale), 5u);
    EXPECT_EQ(std::string_view(buffer, 7), "`abc'\0#"sv);
    EXPECT_EQ(quote_into_buffer(nullptr, 0, "it's", QUOTE_NO_SIZE, &locale), 7u);
    // A shell restart must not leave the bare attempt in a small buffer.
    quoting_options shell = {shell_quoting_style, {}};
    memset(buffer, '#', sizeof buffer);
    // Quoting begins bare and starts over with quotes on meeting the space. The full result has
    // six bytes, of which the first four replace the bare "ab".
    EXPECT_EQ(quote_into_buffer(buffer, 4, "ab c", QUOTE_NO_SIZE, &shell), 6u);
    EXPECT_EQ(std::string_view(buffer, 5), "'ab #");
}

// The size of 3 carries the quoting past the NUL, which becomes \000, so the result can be
// compared as a C string. The caller frees both the text and the clone.
TEST(QuoteAlloc, allocates_the_exact_text) {
    quoting_options c = {c_quoting_style, {}};
    char *text = quote_alloc("a\0b", 3, &c);
    EXPECT_STREQ(text, "\"a\\000b\"");
    free(text);
    quoting_options *copy = quoting_options_clone(&c);
    EXPECT_EQ(memcmp(copy, &c, sizeof c), 0);
    free(copy);
}

TEST(QuoteSlots, two_slots_live_at_once_and_reuse) {
    const char *a = quote_name_n(0, "first");
    const char *b = quote_name_n(1, "second");
    EXPECT_STREQ(a, "`first'");
    EXPECT_STREQ(b, "`second'");
    // quote_name shares slot 0 with quote_name_n(0, ...), so this call overwrites the text behind
    // a and leaves b alone.
    const char *again = quote_name("third");
    EXPECT_EQ(again, a);
    EXPECT_STREQ(a, "`third'");
    EXPECT_STREQ(b, "`second'");
    // Slot 40 is far past those used so far; slot 1 must still work afterwards.
    EXPECT_STREQ(quote_name_n(40, "far"), "`far'");
    EXPECT_STREQ(quote_name_n(1, "second"), "`second'");
    quote_slots_free();
    EXPECT_STREQ(quote_name_n(3, "after free"), "`after free'");
    quote_slots_free();
}

TEST(QuoteSlots, slot_zero_grows_exactly_and_returns_to_static) {
    // Earlier tests may have left slot 0 on a grown buffer, so it is reset before the static
    // address is noted.
    quote_slots_free();
    const char *static_buffer = quote_name("x");
    char long_name[400];
    memset(long_name, 'n', 299);
    long_name[299] = '\0';
    const char *grown = quote_name(long_name);
    EXPECT_NE(grown, static_buffer);
    // 299 letters and two marks make 301 bytes, 302 with the NUL. The usable size may exceed the
    // request only by the allocator's rounding, which rules out growth by doubling.
    EXPECT_EQ(strlen(grown), 301u);
    EXPECT_GE(malloc_usable_size(const_cast<char *>(grown)), 302u);
    EXPECT_LT(malloc_usable_size(const_cast<char *>(grown)), 302u + 16u);
    // Shorter names reuse the grown buffer.
    EXPECT_EQ(quote_name("y"), grown);
    quote_slots_free();
    EXPECT_EQ(quote_name("z"), static_buffer);
    // 253 bytes, two marks and the NUL fill the static 256 bytes exactly.
    memset(long_name, 'n', 253);
    long_name[253] = '\0';
    EXPECT_EQ(quote_name(long_name), static_buffer);
    // One letter more needs 257 bytes, which no longer fit the static buffer.
    long_name[253] = 'n';
    long_name[254] = '\0';
    EXPECT_NE(quote_name(long_name), static_buffer);
    quote_slots_free();
}

// Runs in a child process, so the slots of the test process are not touched.
TEST(QuoteSlots, negative_slot_aborts) {
    EXPECT_DEATH(quote_name_n(-1, "x"), "");
}

// A slot count that no longer fits the slot counter is exhausted memory.
TEST(QuoteSlots, largest_slot_number_is_out_of_memory) {
    // Slot INT_MAX would need INT_MAX + 1 slots, one more than an int can count. The exit status
    // is set inside the child and so does not leak into other tests.
    EXPECT_EXIT(
        {
            failure_exit_status = 3;
            (void)quote_name_n(INT_MAX, "x");
        },
        testing::ExitedWithCode(3), ": memory exhausted\n$");
}

TEST(QuoteErrno, every_entry_point_keeps_errno) {
    locale_guard utf8("C.UTF-8");
    quoting_options options = {locale_quoting_style, {}};
    char buffer[4];
    // Holds a lead byte with a wrong successor and another cut off by the end, so in UTF-8 the
    // multibyte conversion fails, which by itself sets errno.
    const char *invalid = "\xc3(\xe2";
    // Sets errno again after each comparison, so that one failing function is not also blamed on
    // the next.
    auto check = [](const char *what) {
        EXPECT_EQ(errno, 4321) << what;
        errno = 4321;
    };
    errno = 4321;
    quote_into_buffer(buffer, sizeof buffer, invalid, QUOTE_NO_SIZE, &options);
    check("quote_into_buffer");
    free(quote_alloc(invalid, QUOTE_NO_SIZE, &options));
    check("quote_alloc");
    quote_in_slot(5, invalid, 3, &options);
    check("quote_in_slot");
    quote_name(invalid);
    check("quote_name");
    quote_name_n(2, invalid);
    check("quote_name_n");
    quote_default(invalid);
    check("quote_default");
    quote_with_style(c_quoting_style, invalid);
    check("quote_with_style");
    quote_colon(invalid);
    check("quote_colon");
    free(quoting_options_clone(nullptr));
    check("quoting_options_clone");
    locale_quote_text("`", clocale_quoting_style);
    check("locale_quote_text");
    // Comes last because it releases the slots filled by the calls above.
    quote_slots_free();
    check("quote_slots_free");
}

} // namespace
