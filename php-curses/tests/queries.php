<?php
// SPDX-License-Identifier: MIT
// Mouse arrays, coordinate transformation, colour queries and the terminal's
// names, in a real terminal.
require __DIR__ . '/lib.php';

const LONG_TERM = 'vardel-terminal-with-a-long-name';

if (inner_dir() !== null) {
    ncurses_init();
    ncurses_noecho();

    // Mouse: events pushed back with ungetmouse come out of getmouse.
    $old = 'anything';
    $set = ncurses_mousemask(NCURSES_ALL_MOUSE_EVENTS, $old);
    inner_check('mousemask sets the mask', is_int($set) && ($set & NCURSES_BUTTON1_CLICKED) !== 0, (string)$set);
    inner_same('mousemask old mask by reference', 0, $old);
    ncurses_mousemask(NCURSES_ALL_MOUSE_EVENTS, $old);
    inner_same('mousemask old mask is the earlier one', $set, $old);
    ncurses_mouseinterval(200);
    inner_same('mouseinterval returns the previous interval', 200, ncurses_mouseinterval(100));

    $event = ['id' => 65537, 'x' => '12', 'y' => 3, 'z' => 0, 'mmask' => NCURSES_BUTTON1_CLICKED];
    inner_same('ungetmouse', 0, ncurses_ungetmouse($event));
    inner_same('the event is queued as a mouse key', NCURSES_KEY_MOUSE, ncurses_getch());
    $got = 'a string before';
    inner_same('getmouse', true, ncurses_getmouse($got));
    inner_same('getmouse array, keys in order', ['id' => 1, 'x' => 12, 'y' => 3, 'z' => 0,
                                                 'mmask' => NCURSES_BUTTON1_CLICKED], $got);
    inner_same('the script\'s array is unchanged', '12', $event['x']);
    inner_same('getmouse with no event', false, ncurses_getmouse($got));
    inner_same('a failed getmouse still fills the array', ['id', 'x', 'y', 'z', 'mmask'], array_keys($got));
    ncurses_ungetmouse(['mmask' => NCURSES_BUTTON3_PRESSED, 'y' => 7]);
    ncurses_getch();
    ncurses_getmouse($got);
    inner_same('missing keys are 0', ['id' => 0, 'x' => 0, 'y' => 7, 'z' => 0,
                                      'mmask' => NCURSES_BUTTON3_PRESSED], $got);

    $y = '3';
    $x = 4;
    inner_same('mouse_trafo on the standard screen', true, ncurses_mouse_trafo($y, $x, false));
    inner_same('mouse_trafo leaves integers', [3, 4], [$y, $x]);
    $w = ncurses_newwin(5, 10, 10, 20);
    $y = 12;
    $x = 23;
    inner_same('wmouse_trafo to window coordinates', true, ncurses_wmouse_trafo($w, $y, $x, false));
    inner_same('wmouse_trafo result', [2, 3], [$y, $x]);
    $y = 1;
    $x = 1;
    inner_same('wmouse_trafo to screen coordinates', true, ncurses_wmouse_trafo($w, $y, $x, true));
    inner_same('wmouse_trafo screen result', [11, 21], [$y, $x]);
    $y = 0;
    $x = 0;
    inner_same('wmouse_trafo outside the window', false, ncurses_wmouse_trafo($w, $y, $x, false));

    // Colours.
    inner_same('has_colors is a boolean', true, ncurses_has_colors());
    inner_same('start_color', 0, ncurses_start_color());
    inner_same('can_change_color is an integer', 0, ncurses_can_change_color());
    inner_same('init_pair', 0, ncurses_init_pair(1, NCURSES_COLOR_RED, NCURSES_COLOR_BLUE));
    $f = $b = null;
    inner_same('pair_content', 0, ncurses_pair_content(1, $f, $b));
    inner_same('pair_content values', [NCURSES_COLOR_RED, NCURSES_COLOR_BLUE], [$f, $b]);
    $status = ncurses_pair_content(5, $f, $b);
    inner_check('pair_content of an unset pair', $status === 0 && is_int($f) && is_int($b),
                var_export([$status, $f, $b], true));
    inner_same('pair_content of a pair curses refuses', -1, ncurses_pair_content(-3, $f, $b));
    $r = $g = $bl = 'x';
    inner_same('color_content', 0, ncurses_color_content(NCURSES_COLOR_WHITE, $r, $g, $bl));
    inner_check('color_content values', is_int($r) && $r > 0 && $r <= 1000 && is_int($g) && is_int($bl),
                var_export([$r, $g, $bl], true));
    inner_same('init_color on a terminal that cannot change colours', -1, ncurses_init_color(1, 0, 0, 0));
    inner_same('color_set', 0, ncurses_color_set(1));
    ncurses_mvaddstr(2, 0, 'red on blue');
    ncurses_color_set(0);
    inner_same('wcolor_set', 0, ncurses_wcolor_set(STDSCR, 1));
    ncurses_mvaddstr(3, 0, 'window pair');
    ncurses_wcolor_set(STDSCR, 0);
    ncurses_mvaddstr(4, 0, 'plain');

    // Names and characters of the terminal.
    inner_same('termname keeps 14 bytes', substr(LONG_TERM, 0, 14), ncurses_termname());
    $long = ncurses_longname();
    inner_check('longname keeps at most 127 bytes', strlen($long) <= 127 && strlen($long) > 100
                && str_starts_with(str_repeat('Long description ', 10), $long), var_export($long, true));
    inner_same('killchar is one byte', 1, strlen(ncurses_killchar()));
    inner_same('erasechar is one byte', 1, strlen(ncurses_erasechar()));
    ncurses_refresh();
    inner_mark('drawn');
    ncurses_getch();
    inner_end();
}

$dir = sys_get_temp_dir() . '/ncurses-terminfo-' . getmypid();
@mkdir($dir);
// Removed on every way out, a failed compile too.
register_shutdown_function(fn() => exec('rm -rf ' . escapeshellarg($dir)));
$source = "$dir/long.src";
file_put_contents($source, LONG_TERM . '|' . rtrim(str_repeat('Long description ', 10)) . ",\n\tuse=screen,\n");
exec('tic -o ' . escapeshellarg("$dir/terminfo") . ' ' . escapeshellarg($source) . ' 2>&1', $out, $status);
if ($status !== 0) {
    t_check('the long-named terminal description compiles', false, implode("\n", $out));
    t_finish();
}

$s = term_start(__FILE__, ['TERMINFO' => "$dir/terminfo", 'TERM' => LONG_TERM]);
if ($s !== null && term_wait($s, 'drawn')) {
    [$ok, $screen] = term_until($s, fn($sc) => preg_match('/\e\[31m\e\[44mred on blue/', $sc[2] ?? '') === 1
                                            || preg_match('/\e\[31;44mred on blue/', $sc[2] ?? '') === 1,
                                5.0, true);
    t_check('colour pair on screen', $ok, var_export($screen[2] ?? '', true));
    // The capture names only changes: the row keeps the pair of the row above.
    t_check('window colour pair on screen', ($screen[3] ?? '') === 'window pair'
            && str_starts_with($screen[4] ?? '', "\e["),
            var_export($screen, true));
    term_keys($s, 'x');
    term_finish($s);
}
t_finish();
