// SPDX-License-Identifier: MIT
// Counts and sizes brought into the ranges curses handles safely.
#include "php_ncurses.h"

#include "php_globals.h"

#include <algorithm>

// Room is the number of cells from the cursor to the window's edge.
static int draw_line(WINDOW *window, chtype character, zend_long n, zend_long room,
                     int (*line)(WINDOW *, chtype, int)) {
    if (n < 0) {
        return ERR;
    }
    if (n == 0 || room <= 0) {
        return OK;
    }
    return line(window, character, (int)std::min(n, room));
}

// The column is read here, after any move by the caller: with the cursor at column 70 of an
// 80-column window, room is 10, so a count of 500 draws 10 cells.
int draw_hline(WINDOW *window, chtype character, zend_long n) {
    return draw_line(window, character, n, getmaxx(window) - getcurx(window), whline);
}

int draw_vline(WINDOW *window, chtype character, zend_long n) {
    return draw_line(window, character, n, getmaxy(window) - getcury(window), wvline);
}

int lines_in_window(WINDOW *window, zend_long n) {
    // At least 1, so that the lower bound stays below the upper one, as std::clamp requires. With
    // 24 rows, 1000 becomes 24 and -1000 becomes -24.
    zend_long rows = std::max(getmaxy(window), 1);
    return (int)std::clamp(n, -rows, rows);
}

bool window_fits(zend_long rows, zend_long columns, zend_long y, zend_long x) {
    auto short_range = [](zend_long value) { return value >= 0 && value <= SHRT_MAX; };
    // Each value is checked before the sums, so the additions cannot overflow.
    if (!short_range(rows) || !short_range(columns) || !short_range(y) || !short_range(x) ||
        !short_range(y + rows) || !short_range(x + columns)) {
        return false;
    }
    // A limit of zero or less means no cap.
    zend_long limit = PG(memory_limit);
    return limit <= 0 || rows * columns <= limit / (zend_long)sizeof(cchar_t);
}
