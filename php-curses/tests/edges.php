<?php
// SPDX-License-Identifier: MIT
// Counts and coordinates at the edges of curses' integer types, and screen
// dumps that are not dumps: each call does what curses does with the nearest
// valid value or fails, and curses stays usable afterwards.
require __DIR__ . '/lib.php';

if (inner_dir() !== null) {
    $dir = inner_dir();
    ncurses_init();
    ncurses_noecho();
    ncurses_timeout(0);

    // [function, arguments, expected result]; each starts on an erased screen
    // with the cursor at row 3, column 70.
    $cases = [
        ['hline', [ord('-'), -1], -1], ['hline', [ord('-'), -10000], -1],
        ['hline', [ord('-'), -0x7fffffff - 1], -1], ['hline', [ord('-'), PHP_INT_MIN], -1],
        ['hline', [ord('-'), PHP_INT_MAX], 0],
        ['hline', [ord('-'), 0], 0], ['vline', [ord('|'), -1], -1],
        ['mvhline', [3, 70, ord('-'), -20000], -1],
        ['whline', [STDSCR, ord('-'), -2], -1], ['wvline', [STDSCR, ord('|'), PHP_INT_MIN], -1],
        ['insdelln', [-0x7fffffff - 1], 0], ['insdelln', [PHP_INT_MIN], 0],
        ['scrl', [-0x7fffffff - 1], -1], ['scrl', [PHP_INT_MAX], -1],
        ['color_set', [0x10001], -1],
        // Curses would cut these to 16 bits: a window at row -1.
        ['newwin', [32, 80, 0x7fffffff, 65535], false], ['newwin', [1, 1, 65535, 0], false],
        ['newwin', [2, 2, 32767, 0], false], ['newpad', [40000, 10], false],
        // Curses would keep a cursor off the screen, or walk from one far away.
        ['mvcur', [0, 0, 0, -0x7fffffff - 1], -1], ['mvcur', [0, 0, 24, 0], -1],
        ['mvcur', [0x7fffffff, 0, 0, 0], -1], ['mvcur', [-1, -1, 2, 2], 0],
        // Valid for curses, but more cells than the memory limit allows.
        ['newpad', [32767, 32767], false],
    ];
    if (PHP_INT_SIZE === 8) {
        // Only a 64-bit PHP integer holds these; a 32-bit PHP reads them as floats.
        array_push($cases,
            ['hline', [ord('-'), 0x80000000], 0], ['vline', [ord('|'), 0xffffffff], 0],
            ['mvvline', [3, 70, ord('|'), -0x7fffffff80000001], -1],
            ['insdelln', [0x180000000], 0],
            // Cut to 32 bits these would be valid small values.
            ['move', [0x100000002, 0], -1], ['move', [2, 0x100000002], -1],
            ['mvaddstr', [0x100000000, 0, 'x'], -1], ['wmove', [STDSCR, 0x100000001, 1], -1],
            ['halfdelay', [0x100000005], -1],
            // Cut to 32 bits these would wait for 2^31 - 1 milliseconds.
            ['napms', [-0x80000001], 0], ['delay_output', [-0x80000001], 0],
            ['newwin', [0x100000005, 5, 0, 0], false], ['newpad', [5, 0x100000005], false]);
    }
    foreach ($cases as [$name, $args, $expected]) {
        ncurses_erase();
        ncurses_move(3, 70);
        [$r, $warnings, $thrown] = t_call(fn() => call_user_func_array("ncurses_$name", $args));
        $refreshed = ncurses_refresh();
        inner_check("$name(" . implode(', ', array_map('t_show', $args)) . ')',
                    $r === $expected && $warnings === [] && $thrown === null && $refreshed === 0,
                    var_export([$r, $warnings, $refreshed], true));
    }
    // A count beyond the edge draws up to it, and only there.
    ncurses_erase();
    ncurses_mvhline(3, 70, ord('-'), PHP_INT_MAX);
    inner_same('hline reaches the right edge and does not wrap', [ord('-'), ord(' ')],
               [ncurses_mvinch(3, 79) & NCURSES_A_CHARTEXT, ncurses_mvinch(4, 0) & NCURSES_A_CHARTEXT]);
    ncurses_mvhline(4, 70, ord('-'), -1);
    inner_same('a negative count draws nothing', ord(' '), ncurses_mvinch(4, 69) & NCURSES_A_CHARTEXT);

    // Files that are not a dump of this screen; curses must not drop its own.
    ncurses_scr_dump("$dir/good.dump");
    $good = file_get_contents("$dir/good.dump");
    $files = [
        'empty' => '', 'text' => "hello\n", 'truncated' => substr($good, 0, intdiv(strlen($good), 2)),
        'header only' => substr($good, 0, strpos($good, "rows:") + 6),
        'another size' => str_replace('_maxx=79', '_maxx=9', $good),
        'a huge size' => str_replace(['_maxy=23', '_maxx=79'], ['_maxy=32000', '_maxx=32000'], $good),
    ];
    exec('mkfifo ' . escapeshellarg("$dir/fifo"), $output, $status);
    $paths = ['a folder' => $dir, 'a device' => '/dev/null', 'a missing file' => "$dir/missing",
              'a FIFO' => "$dir/fifo"];
    inner_same('mkfifo', 0, $status);
    inner_same('scr_dump into a FIFO fails instead of waiting', -1, ncurses_scr_dump("$dir/fifo"));
    foreach ($files as $what => $bytes) {
        file_put_contents("$dir/$what", $bytes);
        $paths[$what] = "$dir/$what";
    }
    foreach ($paths as $what => $path) {
        foreach (['scr_restore', 'scr_init', 'scr_set'] as $reader) {
            ncurses_erase();
            ncurses_mvaddstr(0, 0, 'still here');
            $r = call_user_func("ncurses_$reader", $path);
            $after = [ncurses_refresh(), ncurses_getch(), ncurses_echochar(ord('!')), ncurses_update_panels(),
                      ncurses_start_color(), ncurses_use_default_colors(), ncurses_refresh()];
            inner_same("$reader of $what fails and curses goes on", [-1, [0, -1, 0, null, 0, 0, 0]], [$r, $after]);
        }
    }
    ncurses_erase();
    ncurses_mvaddstr(0, 0, 'still here');
    ncurses_refresh();
    inner_mark('after bad dumps');
    ncurses_timeout(-1);
    ncurses_getch();
    inner_same('a good dump still restores', 0, ncurses_scr_restore("$dir/good.dump"));
    inner_same('and refreshes', 0, ncurses_refresh());
    inner_end();
}

$s = term_start(__FILE__);
if ($s !== null && term_wait($s, 'after bad dumps')) {
    [$ok, $screen] = term_until($s, fn($sc) => ($sc[0] ?? '') === 'still here');
    t_check('the screen is intact after the bad dumps', $ok, implode("\n", $screen));
    term_keys($s, 'x');
    term_finish($s);
}
t_finish();
