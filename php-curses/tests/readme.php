<?php
// SPDX-License-Identifier: MIT
// The README's example, as a reader would run it: the window and its text
// must be on the screen until a key is pressed.
require __DIR__ . '/lib.php';

$readme = file_get_contents(__DIR__ . '/../../README.md');
$found = preg_match("/cat > \\/tmp\\/hello.php <<'PHP'\n(.*?)\n    PHP\n    php -n -d extension=(\\S+) /s",
                   $readme, $m);
t_check('the README has the ncurses example', $found === 1);
if ($found !== 1)
    t_finish();
// The command names the extension where make stages it.
$staged = preg_replace('#^build/stage/#', getenv('VARDEL_STAGE') . '/', $m[2]);
t_check('the README names the staged extension', is_file($staged), $m[2]);
$example = tempnam(sys_get_temp_dir(), 'readme-example-');
file_put_contents($example, preg_replace('/^    /m', '', $m[1]));
register_shutdown_function(fn() => @unlink($example));

$s = term_start($example);
if ($s !== null) {
    [$ok, $screen] = term_until($s, fn($sc) => u_sub($sc[4] ?? '', 4, 20) === '│ héllo, press a key'
                                               && u_sub($sc[2] ?? '', 4, 2) === '┌─');
    t_check('the window and its text show', $ok, implode("\n", $screen));
    term_keys($s, 'x');
    [$exit, $stderr] = term_exit($s);
    t_same('a key ends the example', '0', $exit);
    t_same('with nothing on standard error', '', $stderr);
    term_cleanup($s);
}
t_finish();
