--TEST--
Constants, and STDSCR only once curses started
--FILE--
<?php
require __DIR__ . '/../lib.php';

// Constants a curses user expects; STDSCR only once curses started.
foreach (['NCURSES_COLOR_RED' => 1, 'NCURSES_COLOR_WHITE' => 7, 'NCURSES_KEY_DOWN' => 258,
          'NCURSES_KEY_F1' => 265, 'NCURSES_KEY_F12' => 276, 'NCURSES_KEY_MOUSE' => 409,
          'NCURSES_A_BOLD' => 1 << 21, 'NCURSES_A_REVERSE' => 1 << 18, 'NCURSES_A_STANDOUT' => 1 << 16,
          'NCURSES_BUTTON1_PRESSED' => 2, 'NCURSES_BUTTON1_CLICKED' => 4] as $constant => $value)
    t_same("constant $constant", $value, defined($constant) ? constant($constant) : null);
t_check('STDSCR is not defined before ncurses_init', !defined('STDSCR'));
t_check('line-drawing constants come with ncurses_init', !defined('NCURSES_ACS_HLINE'));

t_finish();
--EXPECTF--
%d passed, 0 failed
