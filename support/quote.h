// SPDX-License-Identifier: MIT
// Quoting of names and arguments for diagnostics.
//
// Every entry point preserves errno. Results of the slot-based entry points
// belong to the library: a result stays valid until the next call on the same
// slot number (two names in one message use slots 0 and 1).
#pragma once

#include <stddef.h>
#include <stdint.h>

enum quoting_style : int {
    literal_quoting_style = 0,      // bytes as they are, no marks
    shell_quoting_style = 1,        // bare when safe, else as shell_always
    shell_always_quoting_style = 2, // between apostrophes
    c_quoting_style = 3,            // C string literal
    escape_quoting_style = 4,       // C escapes, no marks
    locale_quoting_style = 5,       // translated marks (` and ' in the C locale)
    clocale_quoting_style = 6,      // translated marks, or double quotes
};

// "literal", "shell", "shell-always", "c", "escape", "locale", "clocale", null;
// quoting_style_values holds the matching styles.
extern const char *const quoting_style_names[];
extern const quoting_style quoting_style_values[];

struct quoting_options {
    int style; // a quoting_style
    // Bytes that get a backslash in front in the styles with backslash escapes:
    // bit (v % 32) of word v / 32 for byte v.
    uint32_t extra_set[8];
};

// Passed as an argument size: the argument ends at its NUL.
inline constexpr size_t QUOTE_NO_SIZE = SIZE_MAX;

// Quotes arg (arg_size bytes, or up to its NUL with QUOTE_NO_SIZE) into buffer.
// Returns the length of the whole quoted form without terminator; writes at most
// buffer_size bytes and a NUL only when the length is below buffer_size, so
// buffer_size 0 just measures. Null options mean the default record.
size_t quote_into_buffer(char *buffer, size_t buffer_size, const char *arg, size_t arg_size,
                         const quoting_options *options);

// Newly allocated quoted text, owned by the caller; ends the process on
// exhausted memory.
[[nodiscard]] char *quote_alloc(const char *arg, size_t arg_size, const quoting_options *options);

// Quoted text in slot n (n >= 0; negative aborts). Null options mean the default.
const char *quote_in_slot(int n, const char *arg, size_t arg_size, const quoting_options *options);

// With the default options record.
const char *quote_default_n(int n, const char *arg);
const char *quote_default(const char *arg);

// With a fresh record of the given style and an empty extra set.
const char *quote_with_style_n(int n, quoting_style style, const char *arg);
const char *quote_with_style(quoting_style style, const char *arg);
const char *quote_with_style_mem(int n, quoting_style style, const char *arg, size_t arg_size);

// The usual form for operands in messages: locale style.
const char *quote_name_n(int n, const char *arg);
const char *quote_name(const char *arg);

// Default options plus c in the extra set, slot 0; quote_colon escapes ':'.
const char *quote_char_escaped(const char *arg, char c);
const char *quote_colon(const char *arg);

quoting_style quoting_style_get(const quoting_options *options);
void quoting_style_set(quoting_options *options, quoting_style style);

// Sets (on != 0) or clears c in the extra set; returns its previous bit (0 or 1).
int quoting_char_set(quoting_options *options, char c, int on);

// Newly allocated copy of the record (the default one for null).
[[nodiscard]] quoting_options *quoting_options_clone(const quoting_options *options);

// Frees every slot buffer and the grown slot vector; back to the initial state.
void quote_slots_free();

// Opening (msgid "`") or closing (msgid "'") mark of the locale styles: the
// translation, or a double quote in clocale style when there is none.
const char *locale_quote_text(const char *msgid, quoting_style style);
