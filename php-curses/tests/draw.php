<?php
// SPDX-License-Identifier: MIT
// Drawing on the standard screen, read back from a real terminal.
require __DIR__ . '/lib.php';

if (inner_dir() !== null) {
    // Curses starts with the environment's character type (C.UTF-8 here),
    // whatever the script had set.
    setlocale(LC_CTYPE, 'C');
    ncurses_init();
    inner_same('character type follows the environment', 'C.UTF-8', setlocale(LC_CTYPE, 0));
    ncurses_noecho();
    inner_same('addstr result', 0, ncurses_addstr('hello'));
    inner_same('mvaddstr result', 0, ncurses_mvaddstr(1, 0, 'second line'));
    inner_same('mvaddstr far below the screen', -1, ncurses_mvaddstr(10000, 0, 'lost'));
    ncurses_mvaddnstr(2, 0, 'abc', 2);
    ncurses_mvaddnstr(2, 10, 'xyz', 50);
    ncurses_move(3, 0);
    ncurses_addnstr('klmn', 3);
    ncurses_mvaddch(4, 5, ord('Q'));
    // addchstr and addchnstr write at the cursor without moving it.
    ncurses_move(4, 20);
    inner_same('addch', 0, ncurses_addch(ord('A')));
    inner_same('addchstr', 0, ncurses_addchstr(pack('V*', ord('B'), ord('C'))));
    inner_same('addchnstr', 0, ncurses_addchnstr(pack('V*', ord('D'), ord('E')), 1));
    ncurses_mvaddstr(5, 0, 'héllo wörld ✓');
    // Cells: four bytes each; the last, partial cell is never read.
    $cells = pack('V*', ord('c'), ord('e'), ord('l') | NCURSES_A_BOLD, ord('l')) . 'xy';
    ncurses_mvaddchstr(6, 0, $cells);
    ncurses_mvaddchnstr(6, 10, $cells, 2);
    ncurses_mvaddchnstr(6, 20, $cells, 100);
    ncurses_mvaddchstr(6, 30, pack('V*', ord('z'), 0, ord('w')));
    ncurses_mvaddstr(7, 0, 'abcdef');
    ncurses_mvdelch(7, 1);
    ncurses_move(7, 0);
    ncurses_insch(ord('>'));
    ncurses_mvaddstr(8, 0, 'keep|cut this');
    ncurses_move(8, 4);
    ncurses_clrtoeol();
    ncurses_move(9, 0);
    ncurses_insstr('ins');
    ncurses_mvhline(10, 0, ord('-'), 10);
    ncurses_mvvline(11, 0, ord('|'), 3);
    ncurses_move(11, 2);
    ncurses_hline(ord('='), 4);
    ncurses_move(11, 8);
    ncurses_vline(ord('!'), 2);
    ncurses_move(14, 0);
    ncurses_echochar(ord('E'));
    inner_same('standout returns the standout attribute', 65536, ncurses_standout());
    ncurses_addstr('SO');
    inner_same('standend returns 0', 0, ncurses_standend());
    inner_same('attrset returns its value', 5, ncurses_attrset(5));
    ncurses_attrset(0);
    ncurses_attron(NCURSES_A_BOLD);
    ncurses_mvaddstr(15, 0, 'bold');
    ncurses_attroff(NCURSES_A_BOLD);
    ncurses_attron(NCURSES_A_UNDERLINE);
    ncurses_mvaddstr(15, 10, 'under');
    ncurses_attroff(NCURSES_A_UNDERLINE);
    ncurses_mvaddstr(15, 20, 'plain');
    ncurses_mvaddstr(16, 0, 'zzz');
    ncurses_mvaddstr(17, 0, 'row17');
    ncurses_mvaddstr(18, 0, 'row18');
    // A failed move skips the second call: nothing lands at the cursor.
    ncurses_mvaddstr(3, 60, 'keepme');
    $failed = [
        ['mvaddch', [10000, 0, ord('#')]], ['mvaddnstr', [10000, 0, '#', 1]],
        ['mvaddchstr', [10000, 0, pack('V', ord('#'))]], ['mvaddchnstr', [10000, 0, pack('V', ord('#')), 1]],
        ['mvhline', [10000, 0, ord('#'), 3]], ['mvvline', [10000, 0, ord('#'), 3]], ['mvdelch', [10000, 0]],
    ];
    foreach ($failed as [$name, $args]) {
        ncurses_move(3, 60);
        inner_same("$name with a failed move", -1, call_user_func_array("ncurses_$name", $args));
    }
    ncurses_refresh();

    // Reading back.
    inner_same('mvinch keeps the attribute', ord('b') | NCURSES_A_BOLD, ncurses_mvinch(15, 0));
    inner_same('inch is the bare character', 'b', ncurses_inch());
    inner_same('mvinch outside the screen', -1, ncurses_mvinch(500, 0));
    ncurses_move(1, 7);
    inner_same('instr count', 73, ncurses_instr($text));
    inner_same('instr text', 'line' . str_repeat(' ', 69), $text);
    ncurses_move(5, 0);
    $text = 'old';
    ncurses_instr($text);
    inner_same('instr of UTF-8 text', 'héllo wörld ✓', rtrim($text));
    // Three bytes a column: a whole line of it is more bytes than columns.
    ncurses_mvaddstr(22, 0, str_repeat('✓', 60));
    ncurses_move(22, 0);
    ncurses_instr($text);
    inner_same('instr of a whole line of UTF-8 text', str_repeat('✓', 60), rtrim($text));
    ncurses_getmaxyx(STDSCR, $rows, $columns);
    inner_same('getmaxyx size', [24, 80], [$rows, $columns]);
    ncurses_move(3, 7);
    $r = ncurses_getyx(STDSCR, $y, $x);
    inner_same('getyx cursor', [3, 7, null], [$y, $x, $r]);
    inner_same('bkgdset returns null', null, ncurses_bkgdset(ord(' ')));
    inner_same('timeout returns null', null, ncurses_timeout(-1));
    inner_same('move outside the screen', -1, ncurses_move(100, 100));
    inner_mark('drawn');
    ncurses_getch();

    // Line editing: insert and delete lines above row 17.
    ncurses_move(16, 0);
    ncurses_insertln();
    ncurses_move(16, 0);
    ncurses_insdelln(1);
    ncurses_mvaddstr(16, 0, 'new');
    ncurses_move(20, 0);
    ncurses_deleteln();
    ncurses_mvaddstr(21, 1, 'gone');
    ncurses_mvaddstr(22, 1, 'stay');
    ncurses_move(21, 0);
    ncurses_insdelln(-1);
    ncurses_border(0, 0, 0, 0, 0, 0, 0, 0);
    ncurses_refresh();
    inner_mark('edited');
    ncurses_getch();

    ncurses_erase();
    ncurses_mvaddstr(0, 0, 'after erase');
    ncurses_refresh();
    inner_mark('erased');
    ncurses_getch();
    inner_end();
}

$s = term_start(__FILE__);
if ($s !== null && term_wait($s, 'drawn')) {
    $rows = [
        ['addstr', 0, 0, 'hello'],
        ['mvaddstr', 1, 0, 'second line'],
        ['mvaddnstr count 2', 2, 0, 'ab '],
        ['mvaddnstr count past the end', 2, 0, 'ab        xyz'],
        ['addnstr count 3', 3, 0, 'klm'],
        ['mvaddch', 4, 0, '     Q'],
        ['addch, then cells at the cursor', 4, 20, 'ADC'],
        ['UTF-8 text shows as characters', 5, 0, 'héllo wörld ✓'],
        ['addchstr stops at the string end', 6, 0, 'cell '],
        ['addchnstr count 2', 6, 10, 'ce '],
        ['addchnstr count beyond the string', 6, 20, 'cell '],
        ['addchstr stops at a zero cell', 6, 0, 'cell      ce        cell      z'],
        ['mvdelch and insch', 7, 0, '>acdef'],
        ['clrtoeol', 8, 0, 'keep'],
        ['insstr', 9, 0, 'ins'],
        ['mvhline', 10, 0, '----------'],
        ['mvvline and hline', 11, 0, '| ====  !'],
        ['mvvline row 2', 12, 0, '|       !'],
        ['mvvline row 3', 13, 0, '|'],
        ['echochar and standout text', 14, 0, 'ESO'],
    ];
    foreach ($rows as [$name, $row, $column, $text])
        term_expect_text($s, $name, $row, $column, $text);
    $screen = term_screen($s);
    t_check('a failed move writes nothing', !str_contains(implode("\n", $screen), 'lost')
            && !str_contains(implode("\n", $screen), '#'), implode("\n", $screen));
    term_expect_text($s, 'a failed move deletes nothing at the cursor', 3, 60, 'keepme');
    [$ok, $screen] = term_until($s, fn($sc) => ($sc[8] ?? '') === 'keep' && ($sc[13] ?? '') === '|');
    t_check('cleared rest of line is blank', $ok, var_export($screen[8] ?? '', true));
    [$ok, $screen] = term_until($s, fn($sc) => preg_match('/\e\[(?:[0-9]+;)*1m(?:\e\[[0-9;]*m)*bold/', $sc[15] ?? '') === 1
                                          && preg_match('/\e\[4munder/', $sc[15] ?? '') === 1, 5.0, true);
    t_check('bold and underline attributes', $ok, var_export($screen[15] ?? '', true));
    term_keys($s, 'x');
    if (term_wait($s, 'edited')) {
        term_expect_text($s, 'insdelln and insertln push rows down', 18, 1, 'zz');
        term_expect_text($s, 'rows below move too', 19, 1, 'ow17');
        term_expect_text($s, 'inserted rows are blank', 17, 0, '│ ');
        term_expect_text($s, 'text on an inserted row', 16, 0, '│ew');
        term_expect_text($s, 'deleteln pulls row 21 up', 20, 0, '│     ');
        term_expect_text($s, 'insdelln(-1) deletes a line as deleteln does', 21, 0, '│stay');
        term_expect_text($s, 'and pulls the blank row up', 22, 0, '│     ');
        term_expect_text($s, 'border top', 0, 0, '┌───');
        term_expect_text($s, 'border left side', 1, 0, '│econd line');
        term_expect_text($s, 'border bottom', 23, 0, '└──');
        [$ok, $screen] = term_until($s, fn($sc) => str_ends_with($sc[23] ?? '', '┘')
                                                && str_ends_with($sc[10] ?? '', '│'));
        t_check('border right side', $ok, var_export([$screen[10] ?? '', $screen[23] ?? ''], true));
    }
    term_keys($s, 'x');
    if (term_wait($s, 'erased')) {
        [$ok, $screen] = term_until($s, fn($sc) => $sc[0] === 'after erase'
                                                && implode('', array_slice($sc, 1)) === '');
        t_check('erase blanks the screen', $ok, implode("\n", $screen));
    }
    term_keys($s, 'x');
    term_finish($s);
}
t_finish();
