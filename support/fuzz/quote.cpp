// SPDX-License-Identifier: MIT
// The quoting engine on arbitrary bytes. The first byte picks the style and the
// locale (C or C.UTF-8), the next four name bytes for the extra set; the rest
// is the argument. Every entry point must agree on the quoted form, a short
// buffer must get an exact prefix of it, and the literal style changes nothing.
#include <locale.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "fuzz/fuzz_check.h"
#include "quote.h"

namespace {

locale_t locale_for(bool utf8) {
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    static locale_t u = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
    return utf8 && u ? u : c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 5) {
        return 0;
    }
    quoting_style style = quoting_style_values[data[0] % 7];
    uselocale(locale_for(data[0] & 0x80));
    quoting_options options = {};
    quoting_style_set(&options, style);
    for (size_t i = 1; i < 5; i++) {
        if (data[i] != 0) {
            quoting_char_set(&options, static_cast<char>(data[i]), 1);
        }
    }
    std::string arg(reinterpret_cast<const char *>(data + 5), size - 5);

    size_t length = quote_into_buffer(nullptr, 0, arg.data(), arg.size(), &options);
    std::string full(length + 1, '\x7f');
    FUZZ_CHECK(quote_into_buffer(full.data(), full.size(), arg.data(), arg.size(), &options) ==
               length);
    FUZZ_CHECK(full[length] == '\0');
    full.resize(length);

    // A buffer one byte short of the terminator: the text, but no NUL.
    if (length > 0) {
        char *exact = static_cast<char *>(malloc(length));
        FUZZ_CHECK(quote_into_buffer(exact, length, arg.data(), arg.size(), &options) == length);
        FUZZ_CHECK(memcmp(exact, full.data(), length) == 0);
        free(exact);
    }
    char *allocated = quote_alloc(arg.data(), arg.size(), &options);
    // The quoted form may hold NUL bytes itself (literal and shell styles).
    FUZZ_CHECK(memcmp(allocated, full.c_str(), length + 1) == 0);
    free(allocated);
    const char *slot = quote_in_slot(data[1] % 4, arg.data(), arg.size(), &options);
    FUZZ_CHECK(memcmp(slot, full.c_str(), length + 1) == 0);

    if (style == literal_quoting_style) {
        FUZZ_CHECK(full == arg);
    }

    // The convenience entry points are the engine with a fresh record.
    quoting_options fresh = {};
    quoting_style_set(&fresh, style);
    FUZZ_CHECK(quoting_style_get(&fresh) == style);
    size_t fresh_length = quote_into_buffer(nullptr, 0, arg.data(), arg.size(), &fresh);
    std::string fresh_text(fresh_length + 1, '\0');
    quote_into_buffer(fresh_text.data(), fresh_text.size(), arg.data(), arg.size(), &fresh);
    slot = quote_with_style_mem(data[3] % 4, style, arg.data(), arg.size());
    FUZZ_CHECK(memcmp(slot, fresh_text.c_str(), fresh_length + 1) == 0);
    quoting_options *clone = quoting_options_clone(&options);
    FUZZ_CHECK(memcmp(clone, &options, sizeof options) == 0);
    free(clone);
    FUZZ_CHECK(quoting_char_set(&fresh, static_cast<char>(data[4]), 1) == 0);
    FUZZ_CHECK(quoting_char_set(&fresh, static_cast<char>(data[4]), 0) == 1);
    std::string text_only(arg.c_str());
    quoting_options name_style = {};
    quoting_style_set(&name_style, locale_quoting_style);
    char *name = quote_alloc(text_only.c_str(), QUOTE_NO_SIZE, &name_style);
    FUZZ_CHECK(strcmp(quote_name_n(data[1] % 4, text_only.c_str()), name) == 0);
    free(name);
    // Up to the first NUL, the measured form is the same as with an explicit size.
    std::string text(arg.c_str());
    FUZZ_CHECK(quote_into_buffer(nullptr, 0, text.c_str(), QUOTE_NO_SIZE, &options) ==
               quote_into_buffer(nullptr, 0, text.data(), text.size(), &options));
    if (data[2] == 0xff) {
        quote_slots_free();
    }
    uselocale(LC_GLOBAL_LOCALE);
    return 0;
}
