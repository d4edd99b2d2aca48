<?php
// SPDX-License-Identifier: MIT
// Keys typed into the terminal coming back from the getch family.
require __DIR__ . '/lib.php';

if (inner_dir() !== null) {
    ncurses_init();
    ncurses_noecho();
    ncurses_mvaddstr(0, 0, 'typing test');
    ncurses_refresh();

    // keypad is on after ncurses_init: function keys arrive as key codes.
    // A first read switches the terminal to its keypad mode.
    ncurses_timeout(0);
    ncurses_getch();
    ncurses_timeout(-1);
    inner_mark('keys');
    $codes = [];
    for ($i = 0; $i < 7; ++$i)
        $codes[] = ncurses_getch();
    inner_same('keys with keypad on', [ord('a'), NCURSES_KEY_F1, NCURSES_KEY_UP, NCURSES_KEY_DOWN,
                                        NCURSES_KEY_NPAGE, NCURSES_KEY_F5, ord('Z')], $codes);

    ncurses_keypad(STDSCR, false);
    inner_mark('raw keys');
    $codes = [];
    for ($i = 0; $i < 3; ++$i)
        $codes[] = ncurses_getch();
    inner_same('keypad off: F1 arrives as its bytes', [27, ord('O'), ord('P')], $codes);

    ncurses_keypad(STDSCR, true);
    inner_same('keyok disables a key', 0, ncurses_keyok(NCURSES_KEY_F2, 0));
    inner_same('define_key', 0, ncurses_define_key("\e[99~", NCURSES_KEY_F0 + 30));
    inner_same('has_key for a key the terminal sends', 1, ncurses_has_key(NCURSES_KEY_F1));
    inner_mark('defined keys');
    $codes = [];
    for ($i = 0; $i < 4; ++$i)
        $codes[] = ncurses_getch();
    inner_same('a disabled key arrives as its bytes, a defined one as its code',
               [27, ord('O'), ord('Q'), NCURSES_KEY_F0 + 30], $codes);

    inner_same('ungetch', 0, ncurses_ungetch(ord('u')));
    inner_same('getch after ungetch', ord('u'), ncurses_getch());

    $w = ncurses_newwin(3, 10, 10, 10);
    ncurses_keypad($w, true);
    inner_mark('window keys');
    inner_same('mvgetch', ord('m'), ncurses_mvgetch(5, 7));
    ncurses_getyx(STDSCR, $y, $x);
    inner_same('mvgetch moved the cursor first', [5, 7], [$y, $x]);
    inner_same('mvgetch outside the screen', -1, ncurses_mvgetch(99, 0));
    inner_same('wgetch', NCURSES_KEY_LEFT, ncurses_wgetch($w));

    // No key waiting: the delays give up with -1.
    ncurses_timeout(0);
    inner_same('getch with timeout 0 and no key', -1, ncurses_getch());
    ncurses_timeout(-1);
    inner_same('halfdelay', 0, ncurses_halfdelay(1));
    inner_same('getch after halfdelay and no key', -1, ncurses_getch());
    inner_same('cbreak ends halfdelay', 0, ncurses_cbreak());
    inner_same('flushinp', 0, ncurses_flushinp());
    inner_mark('echo');
    ncurses_echo();
    ncurses_move(8, 0);
    inner_same('echoed key', ord('e'), ncurses_getch());
    ncurses_noecho();
    ncurses_refresh();
    inner_mark('echoed');
    ncurses_getch();
    inner_end();
}

$s = term_start(__FILE__);
if ($s !== null && term_wait($s, 'keys') && term_wait_flag($s, 'keypad_cursor_flag', '1')) {
    term_keys($s, 'a', 'F1', 'Up', 'Down', 'NPage', 'F5', 'Z');
    if (term_wait($s, 'raw keys'))
        term_keys($s, 'F1');
    if (term_wait($s, 'defined keys')) {
        term_keys($s, 'F2');
        term_keys($s, '-l', "\e[99~");
    }
    if (term_wait($s, 'window keys') && term_wait_flag($s, 'keypad_cursor_flag', '1'))
        term_keys($s, 'm', 'Left');
    if (term_wait($s, 'echo'))
        term_keys($s, 'e');
    if (term_wait($s, 'echoed')) {
        term_expect_text($s, 'echo shows the typed key', 8, 0, 'e');
        term_keys($s, 'x');
    }
    term_finish($s);
}
t_finish();
