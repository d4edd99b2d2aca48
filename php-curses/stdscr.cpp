// SPDX-License-Identifier: MIT
// Drawing on, editing, refreshing and reading the standard screen.
#include "shapes.h"

#include "cells.h"

// Exposes curses' drawing, editing, refresh and input calls on stdscr to PHP scripts. Each handler
// parses any arguments it takes, passes the start guard, since stdscr is usable only once curses
// runs, and then makes its curses call. Cursor, attributes and background live in stdscr, so one
// call sets the state the next one draws with. The mv variants move the cursor first and stop if
// that fails. Output from the plain drawing calls stays in the window until a refresh.
ZEND_FUNCTION(ncurses_attrset) {
    zend_long attributes;
    NC_PARSE("l", &attributes);
    NC_START_GUARD();
    wattrset(stdscr, (int)attributes);
    // The script gets its own argument back, not the status of wattrset.
    RETURN_LONG(attributes);
}

// These add or remove the given bits and leave other attributes on, whereas ncurses_attrset
// replaces the whole set.
NC_LONG1(ncurses_attron, wattr_on(stdscr, (attr_t)a, nullptr))
NC_LONG1(ncurses_attroff, wattr_off(stdscr, (attr_t)a, nullptr))

ZEND_FUNCTION(ncurses_standout) {
    NC_START_GUARD();
    wattrset(stdscr, A_STANDOUT);
    RETURN_LONG(A_STANDOUT);
}

ZEND_FUNCTION(ncurses_standend) {
    NC_START_GUARD();
    wattrset(stdscr, A_NORMAL);
    RETURN_LONG(0);
}

NC_LONG1(ncurses_color_set, wcolor_set(stdscr, clamp_short(a), nullptr))
NC_LONG1(ncurses_bkgd, wbkgd(stdscr, (chtype)a))

ZEND_FUNCTION(ncurses_bkgdset) {
    zend_long value;
    NC_PARSE("l", &value);
    NC_START_GUARD();
    // Affects cells written or blanked later, while ncurses_bkgd also changes those already in the
    // window. No result is set, so the script gets null.
    wbkgdset(stdscr, (chtype)value);
}

// In the string calls -1 means no count limit. waddnstr then stops at the first zero byte, while
// add_cells is also given the length.
NC_LONG1(ncurses_addch, waddch(stdscr, (chtype)a))

NC_STRING1(ncurses_addstr, waddnstr(stdscr, text, -1))
NC_STRING1(ncurses_addchstr, add_cells(stdscr, text, length, -1))

NC_STRING_LONG(ncurses_addnstr, waddnstr(stdscr, text, clamp_int(n)))
NC_STRING_LONG(ncurses_addchnstr, add_cells(stdscr, text, length, n))

NC_LONG1(ncurses_echochar, wechochar(stdscr, (chtype)a))
NC_LONG1(ncurses_insch, winsch(stdscr, (chtype)a))

NC_STRING1(ncurses_insstr, winsnstr(stdscr, text, -1))

NC_LONG2(ncurses_hline, draw_hline(stdscr, (chtype)a, b))
NC_LONG2(ncurses_vline, draw_vline(stdscr, (chtype)a, b))

ZEND_FUNCTION(ncurses_border) {
    zend_long l, r, t, b, tl, tr, bl, br;
    NC_PARSE("llllllll", &l, &r, &t, &b, &tl, &tr, &bl, &br);
    NC_START_GUARD();
    // A zero argument makes curses use its default line or corner character for that position.
    RETURN_LONG(wborder(stdscr, (chtype)l, (chtype)r, (chtype)t, (chtype)b, (chtype)tl, (chtype)tr,
                        (chtype)bl, (chtype)br));
}

NC_LONG2(ncurses_move, wmove(stdscr, clamp_int(a), clamp_int(b)))

ZEND_FUNCTION(ncurses_mvaddch) {
    zend_long y, x, c;
    NC_PARSE("lll", &y, &x, &c);
    NC_START_GUARD();
    NC_MOVE_OR_FAIL(y, x);
    RETURN_LONG(waddch(stdscr, (chtype)c));
}

ZEND_FUNCTION(ncurses_mvaddstr) {
    zend_long y, x;
    char *text;
    size_t length;
    NC_PARSE("lls", &y, &x, &text, &length);
    NC_START_GUARD();
    NC_MOVE_OR_FAIL(y, x);
    RETURN_LONG(waddnstr(stdscr, text, -1));
}

ZEND_FUNCTION(ncurses_mvaddnstr) {
    zend_long y, x, n;
    char *text;
    size_t length;
    NC_PARSE("llsl", &y, &x, &text, &length, &n);
    NC_START_GUARD();
    NC_MOVE_OR_FAIL(y, x);
    // The count limits bytes of text, and curses reads a negative one as the whole string.
    RETURN_LONG(waddnstr(stdscr, text, clamp_int(n)));
}

ZEND_FUNCTION(ncurses_mvaddchstr) {
    zend_long y, x;
    char *cells;
    size_t length;
    NC_PARSE("lls", &y, &x, &cells, &length);
    NC_START_GUARD();
    NC_MOVE_OR_FAIL(y, x);
    RETURN_LONG(add_cells(stdscr, cells, length, -1));
}

ZEND_FUNCTION(ncurses_mvaddchnstr) {
    zend_long y, x, n;
    char *cells;
    size_t length;
    NC_PARSE("llsl", &y, &x, &cells, &length, &n);
    NC_START_GUARD();
    NC_MOVE_OR_FAIL(y, x);
    RETURN_LONG(add_cells(stdscr, cells, length, n));
}

// wgetch also refreshes stdscr if it has changed, so reading a key can show pending output.
NC_MOVE_THEN(ncurses_mvgetch, wgetch(stdscr))
NC_MOVE_THEN(ncurses_mvinch, (zend_long)winch(stdscr))
NC_MOVE_THEN(ncurses_mvdelch, wdelch(stdscr))

NC_MOVE_LINE(ncurses_mvhline, draw_hline)
NC_MOVE_LINE(ncurses_mvvline, draw_vline)

NC_NOARGS_LONG(ncurses_clear, wclear(stdscr))
NC_NOARGS_LONG(ncurses_erase, werase(stdscr))
NC_NOARGS_LONG(ncurses_clrtoeol, wclrtoeol(stdscr))
NC_NOARGS_LONG(ncurses_clrtobot, wclrtobot(stdscr))
NC_NOARGS_LONG(ncurses_delch, wdelch(stdscr))
NC_NOARGS_LONG(ncurses_insertln, winsdelln(stdscr, 1))
NC_NOARGS_LONG(ncurses_deleteln, winsdelln(stdscr, -1))
NC_LONG1(ncurses_insdelln, winsdelln(stdscr, lines_in_window(stdscr, a)))
NC_LONG1(ncurses_scrl, wscrl(stdscr, lines_in_window(stdscr, a)))
NC_NOARGS_LONG(ncurses_refresh, wrefresh(stdscr))
NC_NOARGS_LONG(ncurses_getch, wgetch(stdscr))

ZEND_FUNCTION(ncurses_timeout) {
    zend_long delay;
    NC_PARSE("l", &delay);
    NC_START_GUARD();
    // A negative delay makes wgetch block, zero makes it return at once, and a positive one waits
    // that many milliseconds. It holds for both ncurses_getch and ncurses_mvgetch, as they read
    // through the same window.
    wtimeout(stdscr, clamp_int(delay));
}
