// SPDX-License-Identifier: MIT
// Screen-dump files: written by scr_dump, read by scr_restore, scr_init, scr_set.
#pragma once

#include "php_ncurses.h"

// Calls reader (one of curses' dump readers) on file only when the file is a
// dump of a screen of this size that curses can read; ERR, with curses'
// screens untouched, for anything else (missing, empty, text, truncated, of
// another size, not a regular file).
[[nodiscard]] int read_screen_file(const char *file, int (*reader)(const char *));

// scr_dump, except that a FIFO is refused with ERR: curses would wait for a
// reader for ever.
[[nodiscard]] int write_screen_file(const char *file);
