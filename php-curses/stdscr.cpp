// SPDX-License-Identifier: MIT
// Drawing on, editing, refreshing and reading the standard screen.
#include "php_ncurses.h"

#include "cells.h"

#define NC_LONG2(name, call)                                                                       \
    ZEND_FUNCTION(ncurses_##name) {                                                                \
        zend_long a, b;                                                                            \
        NCURSES_PARSE("ll", &a, &b);                                                               \
        NCURSES_START_GUARD();                                                                     \
        RETURN_LONG(call);                                                                         \
    }

// Move-then-act functions: -1, and no second call, when the move fails.
#define NCURSES_MOVE_OR_FAIL(y, x)                                                                 \
    do {                                                                                           \
        if (wmove(stdscr, clamp_int(y), clamp_int(x)) == ERR)                                      \
            RETURN_LONG(-1);                                                                       \
    } while (0)

ZEND_FUNCTION(ncurses_attrset) {
    zend_long attributes;
    NCURSES_PARSE("l", &attributes);
    NCURSES_START_GUARD();
    wattrset(stdscr, (int)attributes);
    RETURN_LONG(attributes);
}

NCURSES_LONG1(attron, wattr_on(stdscr, (attr_t)a, nullptr))
NCURSES_LONG1(attroff, wattr_off(stdscr, (attr_t)a, nullptr))

ZEND_FUNCTION(ncurses_standout) {
    NCURSES_START_GUARD();
    wattrset(stdscr, A_STANDOUT);
    RETURN_LONG(A_STANDOUT);
}

ZEND_FUNCTION(ncurses_standend) {
    NCURSES_START_GUARD();
    wattrset(stdscr, A_NORMAL);
    RETURN_LONG(0);
}

NCURSES_LONG1(color_set, wcolor_set(stdscr, clamp_short(a), nullptr))
NCURSES_LONG1(bkgd, wbkgd(stdscr, (chtype)a))

ZEND_FUNCTION(ncurses_bkgdset) {
    zend_long value;
    NCURSES_PARSE("l", &value);
    NCURSES_START_GUARD();
    wbkgdset(stdscr, (chtype)value);
}

NCURSES_LONG1(addch, waddch(stdscr, (chtype)a))

NCURSES_STRING1(addstr, waddnstr(stdscr, text, -1))
NCURSES_STRING1(addchstr, add_cells(stdscr, text, length, -1))

// A string and a count.
#define NC_STRING_LONG(name, call)                                                                 \
    ZEND_FUNCTION(ncurses_##name) {                                                                \
        char *text;                                                                                \
        size_t length;                                                                             \
        zend_long n;                                                                               \
        NCURSES_PARSE("sl", &text, &length, &n);                                                   \
        NCURSES_START_GUARD();                                                                     \
        RETURN_LONG(call);                                                                         \
    }

NC_STRING_LONG(addnstr, waddnstr(stdscr, text, clamp_int(n)))
NC_STRING_LONG(addchnstr, add_cells(stdscr, text, length, n))

NCURSES_LONG1(echochar, wechochar(stdscr, (chtype)a))
NCURSES_LONG1(insch, winsch(stdscr, (chtype)a))

NCURSES_STRING1(insstr, winsnstr(stdscr, text, -1))

NC_LONG2(hline, draw_hline(stdscr, (chtype)a, b))
NC_LONG2(vline, draw_vline(stdscr, (chtype)a, b))

ZEND_FUNCTION(ncurses_border) {
    zend_long l, r, t, b, tl, tr, bl, br;
    NCURSES_PARSE("llllllll", &l, &r, &t, &b, &tl, &tr, &bl, &br);
    NCURSES_START_GUARD();
    RETURN_LONG(wborder(stdscr, (chtype)l, (chtype)r, (chtype)t, (chtype)b, (chtype)tl, (chtype)tr,
                        (chtype)bl, (chtype)br));
}

NC_LONG2(move, wmove(stdscr, clamp_int(a), clamp_int(b)))

ZEND_FUNCTION(ncurses_mvaddch) {
    zend_long y, x, c;
    NCURSES_PARSE("lll", &y, &x, &c);
    NCURSES_START_GUARD();
    NCURSES_MOVE_OR_FAIL(y, x);
    RETURN_LONG(waddch(stdscr, (chtype)c));
}

ZEND_FUNCTION(ncurses_mvaddstr) {
    zend_long y, x;
    char *text;
    size_t length;
    NCURSES_PARSE("lls", &y, &x, &text, &length);
    NCURSES_START_GUARD();
    NCURSES_MOVE_OR_FAIL(y, x);
    RETURN_LONG(waddnstr(stdscr, text, -1));
}

ZEND_FUNCTION(ncurses_mvaddnstr) {
    zend_long y, x, n;
    char *text;
    size_t length;
    NCURSES_PARSE("llsl", &y, &x, &text, &length, &n);
    NCURSES_START_GUARD();
    NCURSES_MOVE_OR_FAIL(y, x);
    RETURN_LONG(waddnstr(stdscr, text, clamp_int(n)));
}

ZEND_FUNCTION(ncurses_mvaddchstr) {
    zend_long y, x;
    char *cells;
    size_t length;
    NCURSES_PARSE("lls", &y, &x, &cells, &length);
    NCURSES_START_GUARD();
    NCURSES_MOVE_OR_FAIL(y, x);
    RETURN_LONG(add_cells(stdscr, cells, length, -1));
}

ZEND_FUNCTION(ncurses_mvaddchnstr) {
    zend_long y, x, n;
    char *cells;
    size_t length;
    NCURSES_PARSE("llsl", &y, &x, &cells, &length, &n);
    NCURSES_START_GUARD();
    NCURSES_MOVE_OR_FAIL(y, x);
    RETURN_LONG(add_cells(stdscr, cells, length, n));
}

#define NC_MOVE_THEN(name, call)                                                                   \
    ZEND_FUNCTION(ncurses_##name) {                                                                \
        zend_long y, x;                                                                            \
        NCURSES_PARSE("ll", &y, &x);                                                               \
        NCURSES_START_GUARD();                                                                     \
        NCURSES_MOVE_OR_FAIL(y, x);                                                                \
        RETURN_LONG(call);                                                                         \
    }

NC_MOVE_THEN(mvgetch, wgetch(stdscr))
NC_MOVE_THEN(mvinch, (zend_long)winch(stdscr))
NC_MOVE_THEN(mvdelch, wdelch(stdscr))

#define NC_MOVE_LINE(name, line)                                                                   \
    ZEND_FUNCTION(ncurses_##name) {                                                                \
        zend_long y, x, c, n;                                                                      \
        NCURSES_PARSE("llll", &y, &x, &c, &n);                                                     \
        NCURSES_START_GUARD();                                                                     \
        NCURSES_MOVE_OR_FAIL(y, x);                                                                \
        RETURN_LONG(line(stdscr, (chtype)c, n));                                                   \
    }

NC_MOVE_LINE(mvhline, draw_hline)
NC_MOVE_LINE(mvvline, draw_vline)

NCURSES_NOARGS_LONG(clear, wclear(stdscr))
NCURSES_NOARGS_LONG(erase, werase(stdscr))
NCURSES_NOARGS_LONG(clrtoeol, wclrtoeol(stdscr))
NCURSES_NOARGS_LONG(clrtobot, wclrtobot(stdscr))
NCURSES_NOARGS_LONG(delch, wdelch(stdscr))
NCURSES_NOARGS_LONG(insertln, winsdelln(stdscr, 1))
NCURSES_NOARGS_LONG(deleteln, winsdelln(stdscr, -1))
NCURSES_LONG1(insdelln, winsdelln(stdscr, lines_in_window(stdscr, a)))
NCURSES_LONG1(scrl, wscrl(stdscr, lines_in_window(stdscr, a)))
NCURSES_NOARGS_LONG(refresh, wrefresh(stdscr))
NCURSES_NOARGS_LONG(getch, wgetch(stdscr))

ZEND_FUNCTION(ncurses_timeout) {
    zend_long delay;
    NCURSES_PARSE("l", &delay);
    NCURSES_START_GUARD();
    wtimeout(stdscr, clamp_int(delay));
}
