<?php
// SPDX-License-Identifier: MIT
// Panels: stacking order on screen, neighbours handed back as the same
// resources, windows shared between panels and resources.
require __DIR__ . '/lib.php';

function box($rows, $cols, $y, $x, string $label)
{
    $w = ncurses_newwin($rows, $cols, $y, $x);
    ncurses_wborder($w, 0, 0, 0, 0, 0, 0, 0, 0);
    ncurses_mvwaddstr($w, 1, 1, str_repeat($label, $cols - 2));
    return $w;
}

if (inner_dir() !== null) {
    ncurses_init();
    ncurses_noecho();
    inner_same('no panel yet: panel_above(null)', false, ncurses_panel_above(null));
    inner_same('no panel yet: panel_below(null)', false, ncurses_panel_below(null));
    $wa = box(5, 20, 1, 1, 'A');
    $wb = box(5, 20, 2, 5, 'B');
    $wc = box(5, 20, 3, 9, 'C');
    $a = ncurses_new_panel($wa);
    $b = ncurses_new_panel($wb);
    $c = ncurses_new_panel($wc);
    inner_check('new_panel makes a panel resource', get_resource_type($a) === 'ncurses_panel');
    inner_same('panel_above(null) is the bottom panel', $a, ncurses_panel_above(null));
    inner_same('panel_below(null) is the top panel', $c, ncurses_panel_below(null));
    $first = ncurses_panel_above($a);
    $second = ncurses_panel_above($a);
    inner_check('the same resource comes back twice',
                $first === $b && $second === $b && get_resource_id($first) === get_resource_id($b));
    inner_same('panel_below', $b, ncurses_panel_below($c));
    inner_same('nothing above the top panel', false, ncurses_panel_above($c));
    inner_same('nothing below the bottom panel', false, ncurses_panel_below($a));
    ncurses_update_panels();
    ncurses_doupdate();
    inner_mark('stacked');
    ncurses_getch();

    inner_same('top_panel', 0, ncurses_top_panel($a));
    inner_same('hide_panel', 0, ncurses_hide_panel($c));
    ncurses_update_panels();
    ncurses_doupdate();
    inner_same('a hidden panel leaves the stack', $a, ncurses_panel_below(null));
    inner_mark('raised');
    ncurses_getch();

    inner_same('show_panel', 0, ncurses_show_panel($c));
    inner_same('bottom_panel', 0, ncurses_bottom_panel($c));
    inner_same('move_panel', 0, ncurses_move_panel($b, 12, 40));
    // The panel's window through a second resource; deleting the first
    // resource must not free what the panel still shows.
    $again = ncurses_panel_window($b);
    inner_check('panel_window makes a new window resource', is_resource($again) && $again !== $wb);
    ncurses_delwin($wb);
    ncurses_mvwaddstr($again, 1, 1, 'shared window');
    inner_same('replace_panel', 0, ncurses_replace_panel($c, box(3, 12, 18, 60, 'R')));
    ncurses_update_panels();
    ncurses_doupdate();
    inner_mark('moved');
    ncurses_getch();

    [$r, $warnings, $thrown] = t_call(fn() => ncurses_wrefresh($a));
    inner_check('a panel where a window is expected', $thrown instanceof TypeError
                && $thrown->getMessage() === 'ncurses_wrefresh(): supplied resource is not a valid ncurses_window resource',
                (string)$thrown?->getMessage());
    [$r, $warnings, $thrown] = t_call(fn() => ncurses_del_panel($wa));
    inner_check('del_panel given a window', $thrown instanceof TypeError
                && str_contains($thrown->getMessage(), 'ncurses_panel'), (string)$thrown?->getMessage());
    inner_same('del_panel', true, ncurses_del_panel($c));
    inner_same('the deleted panel left the stack', $b, ncurses_panel_above(null));
    ncurses_delwin($again);
    inner_same('del_panel of the last use of a window', true, ncurses_del_panel($b));
    inner_same('one panel left', $a, ncurses_panel_above(null));
    ncurses_update_panels();
    ncurses_doupdate();
    inner_mark('deleted');
    ncurses_getch();
    inner_end();
}

$s = term_start(__FILE__);
if ($s !== null && term_wait($s, 'stacked')) {
    // C is on top, over B, over A.
    term_expect_text($s, 'bottom panel shows where uncovered', 2, 1, '│AAA┌');
    term_expect_text($s, 'middle panel under the top one', 3, 5, '│BBB┌');
    term_expect_text($s, 'top panel whole', 4, 9, '│CCCCCCCCCCCCCCCCCC│');
    term_keys($s, 'x');
    if (term_wait($s, 'raised')) {
        term_expect_text($s, 'raised panel covers the others', 2, 1, '│AAAAAAAAAAAAAAAAAA│');
        term_expect_text($s, 'the raised panel covers the middle one', 3, 0, ' │                  │BBB│');
        term_expect_text($s, 'hidden panel is gone', 4, 0, ' │                  │   │');
    }
    term_keys($s, 'x');
    if (term_wait($s, 'moved')) {
        term_expect_text($s, 'moved panel shows the shared window', 13, 40, '│shared window');
        term_expect_text($s, 'replaced window shows in its panel', 19, 60, '│RRRRRRRRRR│');
        [$ok, $screen] = term_until($s, fn($sc) => ($sc[3] ?? '') === ' │                  │');
        t_check('moved panel left its old place', $ok, var_export($screen[3] ?? '', true));
    }
    term_keys($s, 'x');
    if (term_wait($s, 'deleted')) {
        [$ok, $screen] = term_until($s, fn($sc) => ($sc[13] ?? '') === '' && ($sc[19] ?? '') === ''
                                                && str_starts_with($sc[2] ?? '', ' │AAA'));
        t_check('deleted panels vanish, the last one stays', $ok, implode("\n", $screen));
    }
    term_keys($s, 'x');
    term_finish($s);
}
t_finish();
