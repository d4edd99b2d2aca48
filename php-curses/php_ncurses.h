// Shared declarations of the ncurses extension: globals, resource types and
// the helpers every function uses (start guard, resource fetch and creation).
#pragma once

#include "php.h"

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

#define NCURSES_START_GUARD()                                                                      \
    do {                                                                                           \
        if (!ncurses_start_guard())                                                                \
            RETURN_FALSE;                                                                          \
    } while (0)

#define NCURSES_FETCH_WINDOW(var, arg)                                                             \
    WINDOW *var = fetch_window_arg(arg);                                                           \
    if (!var)                                                                                      \
    RETURN_FALSE

#define NCURSES_FETCH_PANEL(var, arg)                                                              \
    PANEL *var = fetch_panel_arg(arg);                                                             \
    if (!var)                                                                                      \
    RETURN_FALSE

#define NCURSES_PARSE(...)                                                                         \
    do {                                                                                           \
        if (zend_parse_parameters(ZEND_NUM_ARGS(), __VA_ARGS__) == FAILURE)                        \
            return;                                                                                \
    } while (0)

// Handlers of the plain shapes: no arguments (no parsing, so surplus
// arguments are ignored) or one integer, then the guard and one curses call.
#define NCURSES_NOARGS_LONG(name, call)                                                            \
    ZEND_FUNCTION(ncurses_##name) {                                                                \
        NCURSES_START_GUARD();                                                                     \
        RETURN_LONG(call);                                                                         \
    }

#define NCURSES_LONG1(name, call)                                                                  \
    ZEND_FUNCTION(ncurses_##name) {                                                                \
        zend_long a;                                                                               \
        NCURSES_PARSE("l", &a);                                                                    \
        NCURSES_START_GUARD();                                                                     \
        RETURN_LONG(call);                                                                         \
    }
