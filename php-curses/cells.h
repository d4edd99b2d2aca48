// SPDX-License-Identifier: MIT
// Character-cell strings: four bytes per cell in the machine's byte order.
#pragma once

#include "php_ncurses.h"

#include <cstring>

// Writes the cells of a string with waddchnstr. Only the whole cells inside
// the string are ever read: they are copied into a zero-terminated buffer, and
// a count of -1 (up to the first zero cell) or a count beyond the string stops
// at the string's end.
inline int add_cells(WINDOW *window, const char *bytes, size_t length, zend_long n) {
    size_t whole = length / sizeof(chtype);
    size_t count = whole;
    if (n >= 0 && (size_t)n < whole) {
        count = (size_t)n;
    }
    auto *cells = static_cast<chtype *>(safe_emalloc(count + 1, sizeof(chtype), 0));
    if (count) {
        memcpy(cells, bytes, count * sizeof(chtype));
    }
    cells[count] = 0;
    int status = waddchnstr(window, cells, n < 0 ? -1 : (int)count);
    efree(cells);
    return status;
}
