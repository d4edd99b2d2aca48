// SPDX-License-Identifier: MIT
// Mouse events, colour queries and text read back from the screen and the
// terminal description.
#include "shapes.h"

#include <climits>

// The order of these keys is the order of the slots in ncurses_ungetmouse: values[0] is the id and
// values[4] the mask. ncurses_getmouse writes the same names as literals, so a renamed key must
// change in both places for an event to survive the round trip.
static const char *const event_keys[] = {"id", "x", "y", "z", "mmask"};

ZEND_FUNCTION(ncurses_getmouse) {
    zval *argument;
    NC_PARSE("z", &argument);
    NC_START_GUARD();
    // Zeros stand for the fields a failed getmouse leaves unfilled.
    MEVENT event = {};
    int status = getmouse(&event);
    zval array;
    array_init(&array);
    add_assoc_long(&array, "id", (short)event.id);
    add_assoc_long(&array, "x", event.x);
    add_assoc_long(&array, "y", event.y);
    add_assoc_long(&array, "z", event.z);
    add_assoc_long(&array, "mmask", (zend_long)event.bstate);
    ZEND_TRY_ASSIGN_REF_ARR(argument, Z_ARR(array));
    RETURN_BOOL(status == OK);
}

// Fields whose key is missing from the array are 0.
ZEND_FUNCTION(ncurses_ungetmouse) {
    HashTable *array;
    NC_PARSE("h", &array);
    NC_START_GUARD();
    zend_long values[5] = {};
    for (int i = 0; i < 5; ++i) {
        zval *entry = zend_hash_str_find(array, event_keys[i], strlen(event_keys[i]));
        if (entry) {
            values[i] = zval_get_long(entry);
        }
    }
    MEVENT event = {};
    event.id = (short)(values[0] & 0xffff);
    event.x = clamp_int(values[1]);
    event.y = clamp_int(values[2]);
    event.z = clamp_int(values[3]);
    event.bstate = (mmask_t)values[4];
    RETURN_LONG(ungetmouse(&event));
}

ZEND_FUNCTION(ncurses_mousemask) {
    zend_long new_mask;
    zval *old_argument;
    NC_PARSE("lz", &new_mask, &old_argument);
    NC_START_GUARD();
    mmask_t old_mask = 0;
    mmask_t set = mousemask((mmask_t)new_mask, &old_mask);
    ZEND_TRY_ASSIGN_REF_LONG(old_argument, (zend_long)old_mask);
    RETURN_LONG((zend_long)set);
}

ZEND_FUNCTION(ncurses_mouseinterval) {
    zend_long milliseconds;
    NC_PARSE("l", &milliseconds);
    NC_START_GUARD();
    RETURN_LONG(mouseinterval(clamp_int(milliseconds)));
}

// Both arguments are input and output. With to_screen set and a window whose corner is at row 5,
// column 10, the point (2, 3) comes back as (7, 13). When the point lies outside the window the
// answer is false and the arguments are still written, now as clamped integers. The last parameter
// must be called return_value because RETURN_BOOL stores into that name.
static void transform_point(WINDOW *window, zval *y_argument, zval *x_argument, bool to_screen,
                            zval *return_value) {
    int y = clamp_int(zval_get_long(y_argument));
    int x = clamp_int(zval_get_long(x_argument));
    bool answer = wmouse_trafo(window, &y, &x, to_screen ? TRUE : FALSE);
    ZEND_TRY_ASSIGN_REF_LONG(y_argument, y);
    ZEND_TRY_ASSIGN_REF_LONG(x_argument, x);
    RETURN_BOOL(answer);
}

ZEND_FUNCTION(ncurses_mouse_trafo) {
    zval *y, *x;
    bool to_screen;
    NC_PARSE("zzb", &y, &x, &to_screen);
    NC_START_GUARD();
    transform_point(stdscr, y, x, to_screen, return_value);
}

ZEND_FUNCTION(ncurses_wmouse_trafo) {
    zval *handle, *y, *x;
    bool to_screen;
    NC_PARSE("rzzb", &handle, &y, &x, &to_screen);
    NC_FETCH_WINDOW(window, handle);
    transform_point(window, y, x, to_screen, return_value);
}

ZEND_FUNCTION(ncurses_pair_content) {
    zend_long pair;
    zval *fg_argument, *bg_argument;
    NC_PARSE("lzz", &pair, &fg_argument, &bg_argument);
    NC_START_GUARD();
    short foreground = 0, background = 0;
    int status = pair_content(clamp_short(pair), &foreground, &background);
    ZEND_TRY_ASSIGN_REF_LONG(fg_argument, foreground);
    ZEND_TRY_ASSIGN_REF_LONG(bg_argument, background);
    RETURN_LONG(status);
}

ZEND_FUNCTION(ncurses_color_content) {
    zend_long color;
    zval *r_argument, *g_argument, *b_argument;
    NC_PARSE("lzzz", &color, &r_argument, &g_argument, &b_argument);
    NC_START_GUARD();
    short red = 0, green = 0, blue = 0;
    int status = color_content(clamp_short(color), &red, &green, &blue);
    ZEND_TRY_ASSIGN_REF_LONG(r_argument, red);
    ZEND_TRY_ASSIGN_REF_LONG(g_argument, green);
    ZEND_TRY_ASSIGN_REF_LONG(b_argument, blue);
    RETURN_LONG(status);
}

// Text from the cursor to the end of the line. A count of -1 would let the
// wide-character library stop after one byte per column, cutting UTF-8 text
// short; the buffer has room for every cell as a multibyte sequence (with its
// combining characters) instead.
ZEND_FUNCTION(ncurses_instr) {
    zval *argument;
    NC_PARSE("z", &argument);
    NC_START_GUARD();
    size_t columns = (size_t)(getmaxx(stdscr) > 0 ? getmaxx(stdscr) : 0);
    size_t size = columns * CCHARW_MAX * MB_LEN_MAX + 1;
    char *buffer = static_cast<char *>(ecalloc(size, 1));
    int count = winnstr(stdscr, buffer, (int)(size - 1));
    ZEND_TRY_ASSIGN_REF_STRINGL(argument, buffer, strnlen(buffer, size));
    efree(buffer);
    RETURN_LONG(count);
}

ZEND_FUNCTION(ncurses_inch) {
    NC_START_GUARD();
    char c = (char)(winch(stdscr) & 0xff);
    RETURN_STRINGL(&c, 1);
}

ZEND_FUNCTION(ncurses_killchar) {
    NC_START_GUARD();
    char c = killchar();
    RETURN_STRINGL(&c, 1);
}

ZEND_FUNCTION(ncurses_erasechar) {
    NC_START_GUARD();
    char c = erasechar();
    RETURN_STRINGL(&c, 1);
}

// A bounded copy that always terminates; null from curses reads as empty.
static void return_bounded(const char *text, size_t limit, zval *return_value) {
    // The limit counts a terminating byte, so a limit of 15 lets through at most 14 characters:
    // "xterm-256color" just fits.
    size_t length = text ? strnlen(text, limit - 1) : 0;
    RETURN_STRINGL(text ? text : "", length);
}

ZEND_FUNCTION(ncurses_longname) {
    NC_START_GUARD();
    return_bounded(longname(), 128, return_value);
}

ZEND_FUNCTION(ncurses_termname) {
    NC_START_GUARD();
    return_bounded(termname(), 15, return_value);
}
