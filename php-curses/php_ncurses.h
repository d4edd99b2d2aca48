// SPDX-License-Identifier: MIT
// Shared declarations of the ncurses extension: globals, resource types and
// the helpers every function uses (start guard, resource fetch and creation);
// the handlers' shapes are in shapes.h.
#pragma once

#include "php.h"

#include <climits>

#include <ncursesw/curses.h>
#include <ncursesw/panel.h>

ZEND_BEGIN_MODULE_GLOBALS(ncurses)
int curses_started;
ZEND_END_MODULE_GLOBALS(ncurses)

ZEND_EXTERN_MODULE_GLOBALS(ncurses)
#define NCURSES_G(field) ZEND_MODULE_GLOBALS_ACCESSOR(ncurses, field)

extern int le_ncurses_windows;
extern int le_ncurses_panels;
extern int ncurses_module_number;

// What a window or panel resource holds: one pointer.
struct window_cell {
    WINDOW *window;
};
struct panel_cell {
    PANEL *panel;
};

// Warns and returns false when curses has not been started in this request.
bool ncurses_start_guard();

// The curses object behind a resource argument, or null after the host has
// raised its error naming the resource type.
WINDOW *fetch_window_arg(zval *arg);
PANEL *fetch_panel_arg(zval *arg);

// Wraps a window in a new window resource; the window stays alive until the
// last resource or panel using it is gone.
zend_resource *make_window_resource(WINDOW *window);

// Counts of resources and panels using a curses window. Releasing the last
// use deletes the window, except curses' own standard screen.
void window_hold(WINDOW *window);
void window_release(WINDOW *window);

// PHP integers are 64-bit here while curses takes int or short. A value out
// of range reaches curses as the nearest one it can take, so that 2^32 + 1
// never acts as 1 and -2^31 - 1 never as a long delay.
[[nodiscard]] inline int clamp_int(zend_long value) {
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : (int)value;
}
[[nodiscard]] inline short clamp_short(zend_long value) {
    return value < SHRT_MIN ? SHRT_MIN : value > SHRT_MAX ? (short)SHRT_MAX : (short)value;
}

// Line drawing from the cursor. Curses marks cells before the cursor as
// changed for a negative count (and overflows for a huge one), so a negative
// count is refused with ERR, 0 draws nothing, and a count beyond the window's
// edge stops there.
[[nodiscard]] int draw_hline(WINDOW *window, chtype character, zend_long n);
[[nodiscard]] int draw_vline(WINDOW *window, chtype character, zend_long n);

// Inserting, deleting or scrolling more lines than the window has does what
// the window's own height does; curses itself fails on -2^31.
[[nodiscard]] int lines_in_window(WINDOW *window, zend_long n);

// Whether curses can make a window of this size at this place. Curses keeps
// sizes and positions in 16-bit fields and would cut larger ones (a window at
// row 2^31 - 1 lands at row -1, and its refresh reads before the screen); it
// also allocates windows outside the interpreter's memory manager, so one
// whose cells alone would pass the script's memory limit is not made either.
[[nodiscard]] bool window_fits(zend_long rows, zend_long columns, zend_long y, zend_long x);
