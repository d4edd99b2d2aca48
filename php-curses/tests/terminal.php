<?php
// SPDX-License-Identifier: MIT
// Terminal-wide functions: starting twice, ending, modes, soft labels, the
// line-drawing constants and screen-dump files.
require __DIR__ . '/lib.php';

const ACS_NAMES = ['ULCORNER' => 'l', 'LLCORNER' => 'm', 'URCORNER' => 'k', 'LRCORNER' => 'j',
                   'LTEE' => 't', 'RTEE' => 'u', 'BTEE' => 'v', 'TTEE' => 'w', 'HLINE' => 'q',
                   'VLINE' => 'x', 'PLUS' => 'n', 'S1' => 'o', 'S9' => 's', 'DIAMOND' => '`',
                   'CKBOARD' => 'a', 'DEGREE' => 'f', 'PLMINUS' => 'g', 'BULLET' => '~',
                   'LARROW' => ',', 'RARROW' => '+', 'DARROW' => '.', 'UARROW' => '-',
                   'BOARD' => 'h', 'LANTERN' => 'i', 'BLOCK' => '0'];

if (inner_dir() !== null) {
    $dir = inner_dir();
    inner_same('slk_init before ncurses_init', 0, ncurses_slk_init(1));
    [$r, $warnings] = t_call(fn() => ncurses_init());
    inner_same('ncurses_init returns null', [null, []], [$r, $warnings]);
    ncurses_noecho();
    $id = get_resource_id(STDSCR);
    inner_same('STDSCR is a window resource', 'ncurses_window', get_resource_type(STDSCR));
    $hline = NCURSES_ACS_HLINE;
    inner_same('ncurses_init again returns null', null, ncurses_init());
    inner_same('a second ncurses_init keeps STDSCR', $id, get_resource_id(STDSCR));
    inner_same('and keeps the line-drawing constants', $hline, NCURSES_ACS_HLINE);
    foreach (ACS_NAMES as $name => $char) {
        $value = constant("NCURSES_ACS_$name");
        inner_check("NCURSES_ACS_$name is the terminal's line-drawing code",
                    ($value & NCURSES_A_CHARTEXT) === ord($char) && ($value & NCURSES_A_ALTCHARSET) !== 0,
                    (string)$value);
    }

    // Plain pass-through calls: [function, arguments, expected result]; 'int'
    // stands for any integer.
    $cases = [
        ['cbreak', [], 0], ['nocbreak', [], 0], ['raw', [], 0], ['noraw', [], 0],
        ['cbreak', [], 0], ['echo', [], 0], ['noecho', [], 0], ['nl', [], 0], ['nonl', [], 0],
        ['savetty', [], 0], ['resetty', [], 0], ['def_shell_mode', [], 0], ['def_prog_mode', [], 0],
        ['reset_shell_mode', [], 0], ['reset_prog_mode', [], 0], ['filter', [], null],
        ['flushinp', [], 0], ['beep', [], 0], ['flash', [], 0], ['doupdate', [], 0],
        ['baudrate', [], 'int'], ['termattrs', [], 'int'], ['qiflush', [], null],
        ['noqiflush', [], null], ['isendwin', [], 0], ['has_il', [], 1], ['has_ic', [], 'int'],
        ['halfdelay', [0], -1], ['halfdelay', [5], 0], ['cbreak', [], 0], ['curs_set', [0], 'int'],
        ['curs_set', [1], 0], ['delay_output', [1], 0], ['napms', [1], 0], ['typeahead', [-1], 0],
        ['vidattr', [0], 0], ['use_extended_names', [1], 'int'], ['use_env', [5], null],
        ['use_env', [0], null], ['mvcur', [0, 0, 1, 1], 0], ['putp', [''], 0],
        ['start_color', [], 0], ['use_default_colors', [], 0],
        ['assume_default_colors', [-1, -1], 0],
        // Drawing calls hand back the curses status as an integer; clear wipes them.
        ['attron', [0], 0], ['attroff', [0], 0], ['addch', [ord('a')], 0], ['echochar', [ord('b')], 0],
        ['insch', [ord('c')], 0], ['insstr', ['d'], 0], ['addnstr', ['ef', 1], 0], ['hline', [ord('-'), 3], 0],
        ['vline', [ord('|'), 3], 0], ['border', [0, 0, 0, 0, 0, 0, 0, 0], 0], ['move', [2, 2], 0],
        ['mvaddch', [2, 2, ord('g')], 0], ['mvaddnstr', [2, 2, 'hi', 1], 0],
        ['mvaddchstr', [2, 2, pack('V', ord('j'))], 0], ['mvaddchnstr', [2, 2, pack('V', ord('k')), 1], 0],
        ['mvdelch', [2, 2], 0], ['mvhline', [3, 2, ord('-'), 3], 0], ['mvvline', [3, 2, ord('|'), 3], 0],
        ['clrtoeol', [], 0], ['insertln', [], 0], ['deleteln', [], 0], ['insdelln', [1], 0],
        ['erase', [], 0], ['refresh', [], 0], ['wattron', [STDSCR, 0], 0], ['wattroff', [STDSCR, 0], 0],
        ['waddch', [STDSCR, ord('l')], 0], ['waddstr', [STDSCR, 'mn', 1], 0],
        ['whline', [STDSCR, ord('-'), 2], 0], ['wvline', [STDSCR, ord('|'), 2], 0], ['werase', [STDSCR], 0],
        ['update_panels', [], null],
        ['scrl', [0], -1], ['clrtobot', [], 0],
        ['delch', [], 0], ['clear', [], 0], ['bkgd', [ord(' ')], 0],
        ['slk_attrset', [0], 0], ['slk_attron', [NCURSES_A_BOLD], 0], ['slk_attroff', [NCURSES_A_BOLD], 0],
        ['slk_attr', [], 0], ['slk_color', [0], 0],
    ];
    foreach ($cases as [$name, $args, $expected]) {
        [$r, $warnings, $thrown] = t_call(fn() => call_user_func_array("ncurses_$name", $args));
        $ok = $warnings === [] && $thrown === null && ($expected === 'int' ? is_int($r) : $r === $expected);
        inner_check("$name(" . implode(', ', $args) . ')', $ok, var_export([$r, $warnings], true));
    }
    inner_same('has_colors is a boolean', true, ncurses_has_colors());

    // Soft labels on the bottom row.
    inner_same('slk_set of a label', true, ncurses_slk_set(1, 'Help', 0));
    inner_same('slk_set of a label curses refuses', false, ncurses_slk_set(99, 'No', 0));
    ncurses_slk_set(2, 'Save', 1);
    inner_same('slk_noutrefresh', 0, ncurses_slk_noutrefresh());
    inner_same('slk_refresh', 0, ncurses_slk_refresh());
    ncurses_getmaxyx(STDSCR, $rows, $columns);
    inner_same('the labels take the bottom row', 23, $rows);
    ncurses_mvaddstr(0, 0, 'dumped screen');
    ncurses_refresh();
    inner_mark('labels');
    ncurses_getch();
    inner_same('slk_clear', 0, ncurses_slk_clear());
    inner_mark('labels cleared');
    ncurses_getch();
    inner_same('slk_restore', 0, ncurses_slk_restore());
    inner_same('slk_touch', 0, ncurses_slk_touch());
    ncurses_slk_refresh();

    // Screen dumps, within open_basedir.
    inner_same('scr_dump', 0, ncurses_scr_dump("$dir/screen.dump"));
    ini_set('open_basedir', $dir);
    [$r, $warnings] = t_call(fn() => ncurses_scr_dump("$dir-outside.dump"));
    inner_check('scr_dump outside open_basedir', $r === false && count($warnings) === 1
                && str_contains($warnings[0][1], 'open_basedir'), var_export([$r, $warnings], true));
    [$r, $warnings] = t_call(fn() => ncurses_scr_restore('/etc/passwd'));
    inner_check('scr_restore outside open_basedir', $r === false && count($warnings) === 1);
    ncurses_erase();
    ncurses_mvaddstr(1, 0, 'gone soon');
    ncurses_refresh();
    inner_same('scr_restore', 0, ncurses_scr_restore("$dir/screen.dump"));
    ncurses_doupdate();
    inner_same('scr_init', 0, ncurses_scr_init("$dir/screen.dump"));
    inner_same('scr_set', 0, ncurses_scr_set("$dir/screen.dump"));
    inner_same('scr_restore of a missing file', -1, ncurses_scr_restore("$dir/missing"));
    inner_mark('restored');
    ncurses_getch();

    // Ending curses keeps it started: no warnings afterwards.
    inner_same('ncurses_end', 0, ncurses_end());
    [$r, $warnings] = t_call(fn() => ncurses_isendwin());
    inner_same('isendwin after ncurses_end, without a warning', [1, []], [$r, $warnings]);
    inner_same('refresh resumes curses', 0, ncurses_refresh());
    inner_same('isendwin after refresh', 0, ncurses_isendwin());
    inner_end();
}

$s = term_start(__FILE__);
if ($s !== null && term_wait($s, 'labels')) {
    [$ok, $screen] = term_until($s, fn($sc) => preg_match('/^Help +Save/', $sc[23] ?? '') === 1);
    t_check('soft labels on the bottom row', $ok, var_export($screen[23] ?? '', true));
    term_keys($s, 'x');
    if (term_wait($s, 'labels cleared')) {
        [$ok, $screen] = term_until($s, fn($sc) => ($sc[23] ?? 'x') === '');
        t_check('slk_clear removes the labels', $ok, var_export($screen[23] ?? '', true));
    }
    term_keys($s, 'x');
    if (term_wait($s, 'restored')) {
        [$ok, $screen] = term_until($s, fn($sc) => ($sc[0] ?? '') === 'dumped screen' && ($sc[1] ?? 'x') === '');
        t_check('scr_restore brings the dumped screen back', $ok, implode("\n", $screen));
    }
    term_keys($s, 'x');
    t_check('scr_dump wrote nothing outside open_basedir', !file_exists($s['dir'] . '-outside.dump'));
    term_finish($s);
}
t_finish();
