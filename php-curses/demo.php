<?php
// SPDX-License-Identifier: MIT
// A bordered window inside a panel over a status line; any key ends it.
ncurses_init();
ncurses_noecho();
ncurses_curs_set(0);
if (ncurses_has_colors()) {
    ncurses_start_color();
    ncurses_init_pair(1, NCURSES_COLOR_WHITE, NCURSES_COLOR_BLUE);
    ncurses_init_pair(2, NCURSES_COLOR_BLACK, NCURSES_COLOR_CYAN);
}
ncurses_getmaxyx(STDSCR, $rows, $columns);

// Status line on the standard screen's last row.
ncurses_attron(NCURSES_A_REVERSE);
ncurses_mvaddstr($rows - 1, 0, str_pad(' vardel ncurses demo: press any key to quit', $columns));
ncurses_attroff(NCURSES_A_REVERSE);
ncurses_refresh();

$window = ncurses_newwin(9, 44, max(0, intdiv($rows - 9, 2)), max(0, intdiv($columns - 44, 2)));
ncurses_wcolor_set($window, 1);
ncurses_wborder($window, 0, 0, 0, 0, 0, 0, 0, 0);
ncurses_mvwaddstr($window, 0, 2, ' a window in a panel ');
ncurses_mvwaddstr($window, 2, 3, 'Terminal: ' . ncurses_termname());
ncurses_mvwaddstr($window, 3, 3, 'Size:     ' . $rows . ' rows, ' . $columns . ' columns');
ncurses_mvwaddstr($window, 4, 3, 'Colours:  ' . (ncurses_has_colors() ? 'yes' : 'no'));
ncurses_mvwaddstr($window, 5, 3, 'UTF-8:    héllo wörld ✓');
$panel = ncurses_new_panel($window);

$note = ncurses_newwin(3, 24, 2, 3);
ncurses_wcolor_set($note, 2);
ncurses_wborder($note, 0, 0, 0, 0, 0, 0, 0, 0);
ncurses_mvwaddstr($note, 1, 2, 'a second panel');
$second = ncurses_new_panel($note);

ncurses_update_panels();
ncurses_doupdate();
ncurses_getch();
ncurses_end();
