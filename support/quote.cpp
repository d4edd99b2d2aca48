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
#include "invariant.h"

// The two arrays are matched by position, so a new style goes at the same index in both; only this
// one ends in a null, which is where a loop over the names stops.
const char *const quoting_style_names[] = {"literal", "shell",  "shell-always", "c",
                                           "escape",  "locale", "clocale",      nullptr};
const quoting_style quoting_style_values[] = {
    literal_quoting_style, shell_quoting_style,  shell_always_quoting_style, c_quoting_style,
    escape_quoting_style,  locale_quoting_style, clocale_quoting_style};

namespace {

// Used wherever a caller passes null options, and changed in place by the setters when they are
// given null, so such a change reaches every later call that relies on the default.
quoting_options default_quoting_options = {literal_quoting_style, {}};

// errno is saved on entry and put back on every return.
struct errno_keeper {
    // Declared first in a function, so its destructor runs after the return expression has been
    // evaluated, and errno changes made by allocation or translation stay hidden from the caller.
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

    // length keeps growing after the buffer is full, which is how a pass measures: with size 4,
    // storing "hello" writes "hell" and leaves length at 5. With size 0 the buffer is not touched
    // and may be null.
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

// c must be unsigned to keep the index within the eight words: ':' is 58, hence bit 26 of word 1.
bool extra_set_has(const uint32_t *extra_set, unsigned char c) {
    return (extra_set[c / 32] >> (c % 32)) & 1;
}

// NUL is excluded first because strchr would match it against the terminator of set.
bool in_set(unsigned char c, const char *set) {
    return c != '\0' && strchr(set, c) != nullptr;
}

// Position matters for some bytes: "#x" needs quotes but "x#" does not, and a brace counts only
// when it is the whole argument. Apostrophe, backslash, '?', newline, carriage return and tab are
// missing here because quote_pass gives them cases of their own.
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
        // A byte listed here skips the shell and locale tests in quote_pass, so add none that has
        // a meaning there. The extra set is still consulted for it.
        for (const char *p = "%+,-./:]_"; *p; p++) {
            safe[static_cast<unsigned char>(*p)] = true;
        }
    }
};
constexpr safe_table always_safe;

bool is_always_safe(unsigned char c) {
    return always_safe.safe[c];
}

// In some multibyte encodings a later byte of a character can have one of these ASCII values, and
// a shell reading byte by byte would take it for the special character.
bool breaks_shell_in_multibyte(unsigned char c) {
    return c == '[' || c == '\\' || c == '^' || c == '`' || c == '|';
}

// Control characters that the escaping styles write as a backslash and a
// letter. Those that need_shell_quotes make the shell style quote the whole
// argument; the others it leaves as they are.
struct escape_letter {
    char byte;
    char letter;
    bool needs_shell_quotes;
};
constexpr escape_letter escape_letters[] = {
    {'\a', 'a', false}, {'\b', 'b', false}, {'\f', 'f', false}, {'\v', 'v', false},
    {'\n', 'n', true},  {'\r', 'r', true},  {'\t', 't', true},  {'\\', '\\', true},
};

// The same, looked up by byte; a letter of 0 means none.
struct escape_table {
    escape_letter of[256] = {};
    constexpr escape_table() {
        for (const escape_letter &escape : escape_letters) {
            of[static_cast<unsigned char>(escape.byte)] = escape;
        }
    }
};
constexpr escape_table escapes_by_byte;

// One character of the argument as the locale reads it.
struct character_scan {
    size_t length;     // its bytes: at least 1, the rest of the argument when cut short
    bool printable;    // false when a wide character does not print, or the bytes are invalid
    bool breaks_shell; // a byte after the first of a wide character is special to the shell
};

// Scans the character that starts at text (size bytes left, at least 1). A
// single-byte locale reads one byte.
character_scan scan_character(const char *text, size_t size) {
    if (MB_CUR_MAX == 1) {
        return {1, isprint(static_cast<unsigned char>(text[0])) != 0, false};
    }
    character_scan scan = {0, true, false};
    mbstate_t state;
    memset(&state, 0, sizeof state);
    do {
        wchar_t wc;
        size_t bytes = mbrtowc(&wc, text + scan.length, size - scan.length, &state);
        if (bytes == 0) {
            break;
        }
        if (bytes == (size_t)-1) {
            scan.printable = false;
            break;
        }
        if (bytes == (size_t)-2) {
            scan.printable = false;
            scan.length = size;
            break;
        }
        for (size_t j = 1; j < bytes; j++) {
            scan.breaks_shell |= breaks_shell_in_multibyte(text[scan.length + j]);
        }
        if (!iswprint(wc)) {
            scan.printable = false;
        }
        scan.length += bytes;
    } while (!mbsinit(&state));
    if (scan.length == 0) {
        scan.length = 1;
    }
    return scan;
}

// Stores the bytes of one character as they are, or each as an octal escape.
void store_character(quote_sink &out, const char *bytes, size_t length, bool octal) {
    for (size_t j = 0; j < length; j++) {
        unsigned char b = bytes[j];
        if (octal) {
            out.store('\\');
            out.store('0' + ((b >> 6) & 7));
            out.store('0' + ((b >> 3) & 7));
            out.store('0' + (b & 7));
        } else {
            out.store(b);
        }
    }
}

// What a pass of one style needs throughout.
struct pass_marks {
    quoting_style style;
    bool shell;          // the shell style: quotes nothing, restarts instead
    bool escapes;        // backslash escapes are written
    const char *closing; // the closing quote, "" for none
    size_t closing_length;
    const uint32_t *extra_set;
};

// Stores the opening quote of the style; returns the pass's marks.
pass_marks open_pass(quote_sink &out, quoting_style style, const uint32_t *extra_set) {
    pass_marks pass = {style, style == shell_quoting_style, false, "", 0, extra_set};
    switch (style) {
    case literal_quoting_style:
    case shell_quoting_style:
        break;
    case shell_always_quoting_style:
        out.store('\'');
        pass.closing = "'";
        break;
    case c_quoting_style:
        out.store('"');
        pass.closing = "\"";
        pass.escapes = true;
        break;
    case escape_quoting_style:
        pass.escapes = true;
        break;
    case locale_quoting_style:
    case clocale_quoting_style:
        out.store_text(locale_quote_text("`", style));
        pass.closing = locale_quote_text("'", style);
        pass.escapes = true;
        break;
    default:
        invariant_failed("quote", "a known quoting style");
    }
    pass.closing_length = strlen(pass.closing);
    return pass;
}

// quote_character's answer when the shell style must give way to shell-always.
constexpr size_t restart_pass = 0;

// Quotes the character at arg[i]; returns the bytes it took, or restart_pass.
size_t quote_character(quote_sink &out, const pass_marks &pass, const char *arg, size_t i,
                       size_t arg_size) {
    unsigned char c = arg[i];
    size_t used = 1;
    if (pass.escapes && pass.closing_length != 0 &&
        c == static_cast<unsigned char>(pass.closing[0]) && pass.closing_length <= arg_size - i &&
        memcmp(arg + i, pass.closing, pass.closing_length) == 0) {
        out.store('\\');
    }

    const escape_letter &escape = escapes_by_byte.of[c];
    if (is_always_safe(c)) {
        // most bytes of a name: stored below as they are
    } else if (c == '\0') {
        if (!pass.escapes) {
            out.store(c);
            return used;
        }
        out.store('\\');
        out.store('0');
        out.store('0');
        c = '0';
    } else if (escape.letter != 0) {
        if (pass.shell && escape.needs_shell_quotes) {
            return restart_pass;
        }
        if (pass.escapes) {
            out.store('\\');
            out.store(escape.letter);
        } else {
            out.store(c);
        }
        return used;
    } else if (c == '\'') {
        if (pass.shell) {
            return restart_pass;
        }
        if (pass.style == shell_always_quoting_style) {
            out.store_text("'\\'");
        }
    } else if (c == '?') {
        if (pass.shell) {
            return restart_pass;
        }
        // "??" and one of these is a trigraph: break it up.
        if (pass.style == c_quoting_style && i + 2 < arg_size && arg[i + 1] == '?' &&
            in_set(arg[i + 2], "!'()-/<=>")) {
            out.store_text("?\\?");
            c = arg[i + 2];
            used = 3;
        }
    } else if (is_shell_special(c, i, arg_size)) {
        if (pass.shell) {
            return restart_pass;
        }
    } else if (c != '#' && c != '~' && c != '{' && c != '}') {
        character_scan scan = scan_character(arg + i, arg_size - i);
        if (pass.shell && scan.breaks_shell) {
            return restart_pass;
        }
        bool octal = pass.escapes && !scan.printable;
        if (scan.length > 1 || octal) {
            store_character(out, arg + i, scan.length, octal);
            return scan.length;
        }
    }

    // An ordinary byte.
    if (pass.escapes && extra_set_has(pass.extra_set, c)) {
        out.store('\\');
    }
    out.store(c);
    return used;
}

// Result of one pass: the length, or a request to quote again as shell-always.
struct pass_result {
    size_t length;
    bool restart;
};

pass_result quote_pass(quote_sink &out, const char *arg, size_t arg_size, quoting_style style,
                       const uint32_t *extra_set) {
    const pass_result restart = {0, true};
    pass_marks pass = open_pass(out, style, extra_set);
    for (size_t i = 0; i < arg_size;) {
        size_t used = quote_character(out, pass, arg, i, arg_size);
        if (used == restart_pass) {
            return restart;
        }
        i += used;
    }
    if (pass.shell && arg_size == 0) {
        return restart;
    }
    out.store_text(pass.closing);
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
    // The first pass may already have written some bare bytes; resetting length overwrites them
    // from the start. The second pass cannot ask for another restart, because only shell style
    // does.
    if (result.restart) {
        out.length = 0;
        result = quote_pass(out, arg, arg_size, shell_always_quoting_style, options->extra_set);
    }
    return result.length;
}

// capacity includes room for the terminator. A zeroed slot (capacity 0, null buffer) is one not
// used yet.
struct quote_slot {
    size_t capacity;
    char *buffer;
};

// Lets slot 0 work without allocating for quoted text of up to 255 bytes.
char slot0_buffer[256];
quote_slot slot0_static = {sizeof slot0_buffer, slot0_buffer};
// Points either to slot0_static, with slot_count 1, or to a heap array of slot_count entries. The
// two must change together.
quote_slot *slots = &slot0_static;
int slot_count = 1;

} // namespace

// Pointers are compared, not text: getting msgid itself back counts as having no translation.
// Locale style then uses the mark in msgid, while clocale style uses a double quote at both ends.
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

// Measures, allocates, then writes. The argument and the options must not change between the two
// passes, or the text may no longer match the length.
char *quote_alloc(const char *arg, size_t arg_size, const quoting_options *options) {
    errno_keeper keep;
    size_t length = quote_engine(nullptr, 0, arg, arg_size, options);
    char *text = static_cast<char *>(alloc_or_die(length + 1));
    quote_engine(text, length + 1, arg, arg_size, options);
    return text;
}

const char *quote_in_slot(int n, const char *arg, size_t arg_size, const quoting_options *options) {
    errno_keeper keep;
    CHECK_INVARIANT("quote_in_slot", n >= 0);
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

// Invalidates every pointer returned from a slot, except that text in the static buffer stays
// until slot 0 is used again. Buffers go before the array that holds their addresses.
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
    // Needed even if the array never grew, since slot0_static may still name a freed heap buffer.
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

// Works on a copy, so the default record keeps its own set. The added bit has an effect only if
// the default style uses backslash escapes.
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

// The value is not checked here; one outside the enumeration aborts at the next quoting call that
// uses the record.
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
    // Flips the bit only when the old and the wanted value differ, so setting a bit twice leaves
    // it set.
    word ^= static_cast<uint32_t>((previous ^ (on != 0)) & 1) << shift;
    return previous;
}

quoting_options *quoting_options_clone(const quoting_options *options) {
    errno_keeper keep;
    return static_cast<quoting_options *>(
        memdup_or_die(options ? options : &default_quoting_options, sizeof(quoting_options)));
}
