<?php
// SPDX-License-Identifier: MIT
// Windows and pads: drawing, cursor and size queries, life and death.
require __DIR__ . '/lib.php';

if (inner_dir() !== null) {
    ncurses_init();
    ncurses_noecho();
    ncurses_refresh();
    $w = ncurses_newwin(6, 20, 2, 10);
    inner_check('newwin makes a window resource', is_resource($w) && get_resource_type($w) === 'ncurses_window');
    inner_same('wborder', 0, ncurses_wborder($w, 0, 0, 0, 0, 0, 0, 0, 0));
    inner_same('mvwaddstr', 0, ncurses_mvwaddstr($w, 1, 1, 'inside'));
    inner_same('mvwaddstr outside the window', -1, ncurses_mvwaddstr($w, 7, 1, 'lost'));
    inner_same('wmove converts its arguments', 0, ncurses_wmove($w, '2', 1.0));
    ncurses_waddstr($w, 'abcde');
    ncurses_wmove($w, 3, 1);
    ncurses_waddstr($w, 'abcde', 0);
    ncurses_wmove($w, 4, 1);
    ncurses_waddstr($w, 'abcde', 2);
    ncurses_getyx($w, $y, $x);
    inner_same('getyx on a window', [4, 3], [$y, $x]);
    $y = 'text';
    $x = [1];
    $r = ncurses_getmaxyx($w, $y, $x);
    inner_same('getmaxyx on a window', [6, 20, null], [$y, $x, $r]);
    foreach (['getmaxyx' => [6, 20], 'getyx' => [4, 3]] as $name => $expected) {
        $y = new stdClass();
        $x = 'text';
        [$r, $warnings] = t_call(function () use ($name, $w, &$y, &$x) {
            return ("ncurses_$name")($w, $y, $x);
        });
        inner_same("$name reads the old values as integers first",
                   [null, $expected, [[E_WARNING, 'Object of class stdClass could not be converted to int']]],
                   [$r, [$y, $x], $warnings]);
    }
    ncurses_wmove($w, 1, 10);
    ncurses_waddch($w, ord('#'));
    ncurses_wattron($w, NCURSES_A_REVERSE);
    ncurses_mvwaddstr($w, 2, 10, 'rev');
    ncurses_wattroff($w, NCURSES_A_REVERSE);
    inner_same('wstandout', 65536, ncurses_wstandout($w));
    inner_same('wstandend', 0, ncurses_wstandend($w));
    inner_same('wattrset', 7, ncurses_wattrset($w, 7));
    ncurses_wattrset($w, 0);
    ncurses_wmove($w, 3, 10);
    ncurses_whline($w, ord('-'), 5);
    ncurses_wmove($w, 1, 17);
    ncurses_wvline($w, ord('|'), 3);
    inner_same('keypad on a window', 0, ncurses_keypad($w, true));
    inner_same('meta on a window', 0, ncurses_meta($w, false));
    inner_same('wnoutrefresh', 0, ncurses_wnoutrefresh($w));
    ncurses_doupdate();

    // A pad: larger than the screen, shown through a part of it.
    $pad = ncurses_newpad(50, 100);
    inner_check('newpad makes a window resource', is_resource($pad));
    ncurses_mvwaddstr($pad, 30, 40, 'pad text');
    inner_same('pnoutrefresh', 0, ncurses_pnoutrefresh($pad, 30, 40, 12, 0, 12, 20));
    ncurses_doupdate();
    inner_same('prefresh', 0, ncurses_prefresh($pad, 30, 38, 13, 0, 13, 20));
    inner_same('newwin refused by curses', false, ncurses_newwin(-5, -5, 0, 0));
    inner_mark('drawn');
    ncurses_getch();

    ncurses_werase($w);
    ncurses_mvwaddstr($w, 0, 0, 'erased');
    ncurses_wrefresh($w);
    inner_same('wclear', 0, ncurses_wclear($w));
    inner_same('delwin', true, ncurses_delwin($w));
    [$r, $warnings, $thrown] = t_call(fn() => ncurses_delwin($w));
    inner_check('delwin twice: the host refuses the deleted resource', $thrown instanceof TypeError
                && str_contains($thrown->getMessage(), 'ncurses_window'), (string)$thrown?->getMessage());
    [$r, $warnings, $thrown] = t_call(fn() => ncurses_wrefresh($w));
    inner_check('a deleted window cannot be used', $thrown instanceof TypeError);
    inner_same('STDSCR still works', 0, ncurses_wrefresh(STDSCR));
    inner_same('delwin(STDSCR) deletes the resource only', true, ncurses_delwin(STDSCR));
    ncurses_mvaddstr(0, 0, 'stdscr alive');
    inner_same('the standard screen outlives its resource', 0, ncurses_refresh());
    inner_mark('deleted');
    ncurses_getch();
    inner_end();
}

$s = term_start(__FILE__);
if ($s !== null && term_wait($s, 'drawn')) {
    $rows = [
        ['window border top', 2, 10, '┌──────────────────┐'],
        ['mvwaddstr in the window', 3, 10, '│inside   #      | │'],
        ['waddstr without a count', 4, 10, '│abcde    rev    | │'],
        ['waddstr with count 0', 5, 10, '│abcde    -----  | │'],
        ['waddstr with count 2', 6, 10, '│ab                │'],
        ['window border bottom', 7, 10, '└──────────────────┘'],
        ['pnoutrefresh shows the pad', 12, 0, 'pad text'],
        ['prefresh shows the pad', 13, 0, '  pad text'],
    ];
    foreach ($rows as [$name, $row, $column, $text])
        term_expect_text($s, $name, $row, $column, $text);
    [$ok, $screen] = term_until($s, fn($sc) => preg_match('/\e\[7mrev/', $sc[4] ?? '') === 1, 5.0, true);
    t_check('wattron reverse', $ok, var_export($screen[4] ?? '', true));
    term_keys($s, 'x');
    if (term_wait($s, 'deleted'))
        term_expect_text($s, 'window erased, then screen drawn', 0, 0, 'stdscr alive');
    term_keys($s, 'x');
    term_finish($s);
}
t_finish();
