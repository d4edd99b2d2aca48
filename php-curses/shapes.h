// SPDX-License-Identifier: MIT
// The shapes of the ncurses handlers. A shape takes the PHP function's whole
// name, so that the name is spelled out where the function is defined, and
// the curses call it makes; the statement macros are the steps the shapes and
// the written-out handlers share (parse, guard, fetch), each returning from
// the handler on failure.
#pragma once

#include "php_ncurses.h"

// Returns from the handler when the arguments do not parse (the host has
// raised its error).
#define NC_PARSE(...)                                                                              \
    do {                                                                                           \
        if (zend_parse_parameters(ZEND_NUM_ARGS(), __VA_ARGS__) == FAILURE)                        \
            return;                                                                                \
    } while (0)

// Returns false when curses has not been started in this request.
#define NC_START_GUARD()                                                                           \
    do {                                                                                           \
        if (!ncurses_start_guard())                                                                \
            RETURN_FALSE;                                                                          \
    } while (0)

// Declares var as the curses object behind a resource argument; returns false
// when the argument is not one.
#define NC_FETCH_WINDOW(var, arg)                                                                  \
    WINDOW *var = fetch_window_arg(arg);                                                           \
    if (!var)                                                                                      \
    RETURN_FALSE

#define NC_FETCH_PANEL(var, arg)                                                                   \
    PANEL *var = fetch_panel_arg(arg);                                                             \
    if (!var)                                                                                      \
    RETURN_FALSE

// Move-then-act functions on the standard screen: -1, and no second call,
// when the move fails.
#define NC_MOVE_OR_FAIL(y, x)                                                                      \
    do {                                                                                           \
        if (wmove(stdscr, clamp_int(y), clamp_int(x)) == ERR)                                      \
            RETURN_LONG(-1);                                                                       \
    } while (0)

// No arguments (no parsing, so surplus arguments are ignored), the guard and
// one call, whose result is returned or (NONE) dropped.
#define NC_NOARGS_LONG(function, call)                                                             \
    ZEND_FUNCTION(function) {                                                                      \
        NC_START_GUARD();                                                                          \
        RETURN_LONG(call);                                                                         \
    }

#define NC_NOARGS_NONE(function, call)                                                             \
    ZEND_FUNCTION(function) {                                                                      \
        NC_START_GUARD();                                                                          \
        call;                                                                                      \
    }

// Integers a (and b), the guard and one call.
#define NC_LONG1(function, call)                                                                   \
    ZEND_FUNCTION(function) {                                                                      \
        zend_long a;                                                                               \
        NC_PARSE("l", &a);                                                                         \
        NC_START_GUARD();                                                                          \
        RETURN_LONG(call);                                                                         \
    }

#define NC_LONG2(function, call)                                                                   \
    ZEND_FUNCTION(function) {                                                                      \
        zend_long a, b;                                                                            \
        NC_PARSE("ll", &a, &b);                                                                    \
        NC_START_GUARD();                                                                          \
        RETURN_LONG(call);                                                                         \
    }

// A string (text, length), and for STRING_LONG a count n, the guard and one
// call.
#define NC_STRING1(function, call)                                                                 \
    ZEND_FUNCTION(function) {                                                                      \
        char *text;                                                                                \
        size_t length;                                                                             \
        NC_PARSE("s", &text, &length);                                                             \
        NC_START_GUARD();                                                                          \
        RETURN_LONG(call);                                                                         \
    }

#define NC_STRING_LONG(function, call)                                                             \
    ZEND_FUNCTION(function) {                                                                      \
        char *text;                                                                                \
        size_t length;                                                                             \
        zend_long n;                                                                               \
        NC_PARSE("sl", &text, &length, &n);                                                        \
        NC_START_GUARD();                                                                          \
        RETURN_LONG(call);                                                                         \
    }

// A position on the standard screen, the move, then one call.
#define NC_MOVE_THEN(function, call)                                                               \
    ZEND_FUNCTION(function) {                                                                      \
        zend_long y, x;                                                                            \
        NC_PARSE("ll", &y, &x);                                                                    \
        NC_START_GUARD();                                                                          \
        NC_MOVE_OR_FAIL(y, x);                                                                     \
        RETURN_LONG(call);                                                                         \
    }

// A position, a character and a count: the move, then the line drawn.
#define NC_MOVE_LINE(function, line)                                                               \
    ZEND_FUNCTION(function) {                                                                      \
        zend_long y, x, c, n;                                                                      \
        NC_PARSE("llll", &y, &x, &c, &n);                                                          \
        NC_START_GUARD();                                                                          \
        NC_MOVE_OR_FAIL(y, x);                                                                     \
        RETURN_LONG(line(stdscr, (chtype)c, n));                                                   \
    }

// Screen-dump files come from scripts: the name must pass open_basedir, and a
// name with a zero byte is refused, as the host's file functions refuse it,
// rather than silently naming a shorter path.
#define NC_SCREEN_FILE(function, call)                                                             \
    ZEND_FUNCTION(function) {                                                                      \
        char *file;                                                                                \
        size_t length;                                                                             \
        NC_PARSE("p", &file, &length);                                                             \
        NC_START_GUARD();                                                                          \
        if (php_check_open_basedir(file))                                                          \
            RETURN_FALSE;                                                                          \
        RETURN_LONG(call);                                                                         \
    }

// A window resource (window) or a panel resource (panel), then one call.
#define NC_WIN(function, call) NC_RESOURCE(function, NC_FETCH_WINDOW, window, call)
#define NC_PANEL(function, call) NC_RESOURCE(function, NC_FETCH_PANEL, panel, call)
#define NC_RESOURCE(function, fetch, name, call)                                                   \
    ZEND_FUNCTION(function) {                                                                      \
        zval *handle;                                                                              \
        NC_PARSE("r", &handle);                                                                    \
        fetch(name, handle);                                                                       \
        RETURN_LONG(call);                                                                         \
    }

// A window resource and an integer a (and b) or a flag enable, then one call.
#define NC_WIN_LONG(function, call) NC_WIN_ARGUMENT(function, zend_long, "rl", a, call)
#define NC_WIN_BOOL(function, call) NC_WIN_ARGUMENT(function, bool, "rb", enable, call)
#define NC_WIN_ARGUMENT(function, type, format, name, call)                                        \
    ZEND_FUNCTION(function) {                                                                      \
        zval *handle;                                                                              \
        type name;                                                                                 \
        NC_PARSE(format, &handle, &name);                                                          \
        NC_FETCH_WINDOW(window, handle);                                                           \
        RETURN_LONG(call);                                                                         \
    }

#define NC_WIN_LONG2(function, call)                                                               \
    ZEND_FUNCTION(function) {                                                                      \
        zval *handle;                                                                              \
        zend_long a, b;                                                                            \
        NC_PARSE("rll", &handle, &a, &b);                                                          \
        NC_FETCH_WINDOW(window, handle);                                                           \
        RETURN_LONG(call);                                                                         \
    }

// A pad and the six corners of pad and screen, given to refresh.
#define NC_PAD_REFRESH(function, refresh)                                                          \
    ZEND_FUNCTION(function) {                                                                      \
        zval *handle;                                                                              \
        zend_long a, b, c, d, e, f;                                                                \
        NC_PARSE("rllllll", &handle, &a, &b, &c, &d, &e, &f);                                      \
        NC_FETCH_WINDOW(pad, handle);                                                              \
        RETURN_LONG(refresh(pad, clamp_int(a), clamp_int(b), clamp_int(c), clamp_int(d),           \
                            clamp_int(e), clamp_int(f)));                                          \
    }
