// Screen-dump files read into curses (scr_restore, scr_init, scr_set).
#pragma once

#include "php_ncurses.h"

// Calls reader (one of curses' dump readers) on file only when the file is a
// dump of a screen of this size that curses can read; ERR, with curses'
// screens untouched, for anything else (missing, empty, text, truncated, of
// another size, not a regular file).
[[nodiscard]] int read_screen_file(const char *file, int (*reader)(const char *));
