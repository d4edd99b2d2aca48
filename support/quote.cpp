// SPDX-License-Identifier: MIT
// Quoting engine and its slot storage.
#include "quote.h"

#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>

#include "alloc.h"
#include "diagnostics.h"
#include "i18n.h"

const char *const quoting_style_names[] = {"literal", "shell",  "shell-always", "c",
                                           "escape",  "locale", "clocale",      nullptr};
const quoting_style quoting_style_values[] = {
    literal_quoting_style, shell_quoting_style,  shell_always_quoting_style, c_quoting_style,
    escape_quoting_style,  locale_quoting_style, clocale_quoting_style};

namespace {

quoting_options default_quoting_options = {literal_quoting_style, {}};

// errno is saved on entry and put back on every return.
struct errno_keeper {
    int saved = errno;
    ~errno_keeper() {
        errno = saved;
    }
};

// Output sink: writes while there is room and counts everything.
struct quote_sink {
    char *buffer;
    size_t size;
    size_t length;

    void store(char c) {
        if (length < size) {
            buffer[length] = c;
        }
        length++;
    }
    void store_text(const char *text) {
        for (; *text; text++) {
            store(*text);
        }
    }
};

bool extra_set_has(const uint32_t *extra_set, unsigned char c) {
    return (extra_set[c / 32] >> (c % 32)) & 1;
}

bool in_set(unsigned char c, const char *set) {
    return c != '\0' && strchr(set, c) != nullptr;
}

bool is_shell_special(unsigned char c, size_t i, size_t arg_size) {
    if (in_set(c, " !\"$&()*;<=>[^`|")) {
        return true;
    }
    if (c == '#' || c == '~') {
        return i == 0;
    }
    if (c == '{' || c == '}') {
        return arg_size == 1;
    }
    return false;
}

// Bytes that never need quoting in any style: most bytes of a name are
// these, so they are answered by one table look-up.
struct safe_table {
    bool safe[256] = {};
    constexpr safe_table() {
        for (int c = '0'; c <= '9'; c++) {
            safe[c] = true;
        }
        for (int c = 'A'; c <= 'Z'; c++) {
            safe[c] = true;
        }
        for (int c = 'a'; c <= 'z'; c++) {
            safe[c] = true;
        }
        for (const char *p = "%+,-./:]_"; *p; p++) {
            safe[static_cast<unsigned char>(*p)] = true;
        }
    }
};
constexpr safe_table always_safe;

bool is_always_safe(unsigned char c) {
    return always_safe.safe[c];
}

bool breaks_shell_in_multibyte(unsigned char c) {
    return c == '[' || c == '\\' || c == '^' || c == '`' || c == '|';
}

// Result of one pass: the length, or a request to quote again as shell-always.
struct pass_result {
    size_t length;
    bool restart;
};

pass_result quote_pass(quote_sink &out, const char *arg, size_t arg_size, quoting_style style,
                       const uint32_t *extra_set) {
    const char *closing = "";
    bool escapes = false;
    switch (style) {
    case literal_quoting_style:
    case shell_quoting_style:
        break;
    case shell_always_quoting_style:
        out.store('\'');
        closing = "'";
        break;
    case c_quoting_style:
        out.store('"');
        closing = "\"";
        escapes = true;
        break;
    case escape_quoting_style:
        escapes = true;
        break;
    case locale_quoting_style:
    case clocale_quoting_style:
        out.store_text(locale_quote_text("`", style));
        closing = locale_quote_text("'", style);
        escapes = true;
        break;
    default:
        abort();
    }
    size_t closing_length = strlen(closing);
    bool shell = style == shell_quoting_style;
    const pass_result restart = {0, true};

    for (size_t i = 0; i < arg_size; i++) {
        unsigned char c = arg[i];

        if (escapes && closing_length != 0 && c == static_cast<unsigned char>(closing[0]) &&
            closing_length <= arg_size - i && memcmp(arg + i, closing, closing_length) == 0) {
            out.store('\\');
        }

        switch (c) {
        case '\0':
            if (escapes) {
                out.store('\\');
                out.store('0');
                out.store('0');
                c = '0';
                break;
            }
            out.store(c);
            continue;

        case '\a':
        case '\b':
        case '\f':
        case '\v':
            if (escapes) {
                out.store('\\');
                out.store(c == '\a' ? 'a' : c == '\b' ? 'b' : c == '\f' ? 'f' : 'v');
            } else {
                out.store(c);
            }
            continue;

        case '\n':
        case '\r':
        case '\t':
        case '\\':
            if (shell) {
                return restart;
            }
            if (escapes) {
                out.store('\\');
                out.store(c == '\n' ? 'n' : c == '\r' ? 'r' : c == '\t' ? 't' : '\\');
            } else {
                out.store(c);
            }
            continue;

        case '\'':
            if (shell) {
                return restart;
            }
            if (style == shell_always_quoting_style) {
                out.store('\'');
                out.store('\\');
                out.store('\'');
            }
            break;

        case '?':
            if (shell) {
                return restart;
            }
            if (style == c_quoting_style && i + 2 < arg_size && arg[i + 1] == '?') {
                // "??" and one of these is a trigraph: break it up.
                if (in_set(arg[i + 2], "!'()-/<=>")) {
                    out.store('?');
                    out.store('\\');
                    out.store('?');
                    i += 2;
                    c = arg[i];
                }
            }
            break;

        default:
            if (is_always_safe(c)) {
                break;
            }
            if (is_shell_special(c, i, arg_size)) {
                if (shell) {
                    return restart;
                }
                break;
            }
            if (c == '#' || c == '~' || c == '{' || c == '}') {
                break;
            }

            // Start of a character examined as a whole.
            size_t length;
            bool printable = true;
            if (MB_CUR_MAX == 1) {
                length = 1;
                printable = isprint(c) != 0;
            } else {
                mbstate_t state;
                memset(&state, 0, sizeof state);
                length = 0;
                do {
                    wchar_t wc;
                    size_t bytes = mbrtowc(&wc, arg + i + length, arg_size - i - length, &state);
                    if (bytes == 0) {
                        break;
                    }
                    if (bytes == (size_t)-1) {
                        printable = false;
                        break;
                    }
                    if (bytes == (size_t)-2) {
                        printable = false;
                        length = arg_size - i;
                        break;
                    }
                    if (shell && bytes > 1) {
                        for (size_t j = 1; j < bytes; j++) {
                            if (breaks_shell_in_multibyte(arg[i + length + j])) {
                                return restart;
                            }
                        }
                    }
                    if (!iswprint(wc)) {
                        printable = false;
                    }
                    length += bytes;
                } while (!mbsinit(&state));
                if (length == 0) {
                    length = 1;
                }
            }
            if (length > 1 || (escapes && !printable)) {
                for (size_t j = 0; j < length; j++) {
                    unsigned char b = arg[i + j];
                    if (escapes && !printable) {
                        out.store('\\');
                        out.store('0' + ((b >> 6) & 7));
                        out.store('0' + ((b >> 3) & 7));
                        out.store('0' + (b & 7));
                    } else {
                        out.store(b);
                    }
                }
                i += length - 1;
                continue;
            }
            break;
        }

        // An ordinary byte.
        if (escapes && extra_set_has(extra_set, c)) {
            out.store('\\');
        }
        out.store(c);
    }

    if (shell && arg_size == 0) {
        return restart;
    }
    out.store_text(closing);
    if (out.length < out.size) {
        out.buffer[out.length] = '\0';
    }
    return {out.length, false};
}

size_t quote_engine(char *buffer, size_t buffer_size, const char *arg, size_t arg_size,
                    const quoting_options *options) {
    // The marks and the character classes come from the locale.
    ensure_locale();
    if (!options) {
        options = &default_quoting_options;
    }
    if (arg_size == QUOTE_NO_SIZE) {
        arg_size = strlen(arg);
    }
    quoting_style style = static_cast<quoting_style>(options->style);
    quote_sink out = {buffer, buffer_size, 0};
    pass_result result = quote_pass(out, arg, arg_size, style, options->extra_set);
    if (result.restart) {
        out.length = 0;
        result = quote_pass(out, arg, arg_size, shell_always_quoting_style, options->extra_set);
    }
    return result.length;
}

struct quote_slot {
    size_t capacity;
    char *buffer;
};

char slot0_buffer[256];
quote_slot slot0_static = {sizeof slot0_buffer, slot0_buffer};
quote_slot *slots = &slot0_static;
int slot_count = 1;

} // namespace

const char *locale_quote_text(const char *msgid, quoting_style style) {
    errno_keeper keep;
    const char *translation = translate(msgid);
    if (translation == msgid && style == clocale_quoting_style) {
        return "\"";
    }
    return translation;
}

size_t quote_into_buffer(char *buffer, size_t buffer_size, const char *arg, size_t arg_size,
                         const quoting_options *options) {
    errno_keeper keep;
    return quote_engine(buffer, buffer_size, arg, arg_size, options);
}

char *quote_alloc(const char *arg, size_t arg_size, const quoting_options *options) {
    errno_keeper keep;
    size_t length = quote_engine(nullptr, 0, arg, arg_size, options);
    char *text = static_cast<char *>(alloc_or_die(length + 1));
    quote_engine(text, length + 1, arg, arg_size, options);
    return text;
}

const char *quote_in_slot(int n, const char *arg, size_t arg_size, const quoting_options *options) {
    errno_keeper keep;
    if (n < 0) {
        abort();
    }
    if (n >= slot_count) {
        // The vector must stay addressable as a whole.
        if (n == INT_MAX || static_cast<size_t>(n) + 1 > SIZE_MAX / sizeof(quote_slot)) {
            exit_out_of_memory();
        }
        size_t count = static_cast<size_t>(n) + 1;
        quote_slot *grown;
        if (slots == &slot0_static) {
            grown = static_cast<quote_slot *>(alloc_or_die(count * sizeof(quote_slot)));
            grown[0] = slot0_static;
        } else {
            grown = static_cast<quote_slot *>(realloc_or_die(slots, count * sizeof(quote_slot)));
        }
        memset(grown + slot_count, 0, (count - slot_count) * sizeof(quote_slot));
        slots = grown;
        slot_count = static_cast<int>(count);
    }

    quote_slot &slot = slots[n];
    size_t length = quote_engine(slot.buffer, slot.capacity, arg, arg_size, options);
    if (length >= slot.capacity) {
        slot.capacity = length + 1;
        if (slot.buffer != slot0_buffer) {
            free(slot.buffer);
        }
        slot.buffer = static_cast<char *>(alloc_or_die(slot.capacity));
        quote_engine(slot.buffer, slot.capacity, arg, arg_size, options);
    }
    return slot.buffer;
}

void quote_slots_free() {
    errno_keeper keep;
    for (int i = 1; i < slot_count; i++) {
        free(slots[i].buffer);
    }
    if (slots[0].buffer != slot0_buffer) {
        free(slots[0].buffer);
    }
    if (slots != &slot0_static) {
        free(slots);
    }
    slot0_static = {sizeof slot0_buffer, slot0_buffer};
    slots = &slot0_static;
    slot_count = 1;
}

const char *quote_default_n(int n, const char *arg) {
    return quote_in_slot(n, arg, QUOTE_NO_SIZE, &default_quoting_options);
}

const char *quote_default(const char *arg) {
    return quote_default_n(0, arg);
}

const char *quote_with_style_mem(int n, quoting_style style, const char *arg, size_t arg_size) {
    quoting_options options = {style, {}};
    return quote_in_slot(n, arg, arg_size, &options);
}

const char *quote_with_style_n(int n, quoting_style style, const char *arg) {
    return quote_with_style_mem(n, style, arg, QUOTE_NO_SIZE);
}

const char *quote_with_style(quoting_style style, const char *arg) {
    return quote_with_style_n(0, style, arg);
}

const char *quote_name_n(int n, const char *arg) {
    return quote_with_style_n(n, locale_quoting_style, arg);
}

const char *quote_name(const char *arg) {
    return quote_name_n(0, arg);
}

const char *quote_char_escaped(const char *arg, char c) {
    quoting_options options = default_quoting_options;
    quoting_char_set(&options, c, 1);
    return quote_in_slot(0, arg, QUOTE_NO_SIZE, &options);
}

const char *quote_colon(const char *arg) {
    return quote_char_escaped(arg, ':');
}

quoting_style quoting_style_get(const quoting_options *options) {
    return static_cast<quoting_style>((options ? options : &default_quoting_options)->style);
}

void quoting_style_set(quoting_options *options, quoting_style style) {
    (options ? options : &default_quoting_options)->style = style;
}

int quoting_char_set(quoting_options *options, char c, int on) {
    if (!options) {
        options = &default_quoting_options;
    }
    unsigned char byte = c;
    uint32_t &word = options->extra_set[byte / 32];
    unsigned shift = byte % 32;
    int previous = (word >> shift) & 1;
    word ^= static_cast<uint32_t>((previous ^ (on != 0)) & 1) << shift;
    return previous;
}

quoting_options *quoting_options_clone(const quoting_options *options) {
    errno_keeper keep;
    return static_cast<quoting_options *>(
        memdup_or_die(options ? options : &default_quoting_options, sizeof(quoting_options)));
}
