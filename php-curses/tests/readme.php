<?php
// SPDX-License-Identifier: MIT
// The examples of the README and of the manual page, as a reader would run
// them: the window and its text must be on the screen until a key is pressed.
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
// The example of the manual page, which starts with the code itself.
$page = file_get_contents(__DIR__ . '/../man/ncurses.3');
$in_page = preg_match('/^\.Sh EXAMPLES\n.*?^\.Bd -literal.*?\n(.*?)^\.Ed$/ms', $page, $p);
t_check('the manual page has an example', $in_page === 1);

// Runs an example as a reader would: the window and its text show until a key ends it.
function check_example(string $name, string $code, string $text): void
{
    $example = tempnam(sys_get_temp_dir(), 'readme-example-');
    file_put_contents($example, $code);
    register_shutdown_function(fn() => @unlink($example));
    $s = term_start($example);
    if ($s !== null) {
        [$ok, $screen] = term_until($s, fn($sc) => u_sub($sc[4] ?? '', 4, 20) === "│ $text"
                                                   && u_sub($sc[2] ?? '', 4, 2) === '┌─');
        t_check("$name: the window and its text show", $ok, implode("\n", $screen));
        term_keys($s, 'x');
        [$exit, $stderr] = term_exit($s);
        t_same("$name: a key ends the example", '0', $exit);
        t_same("$name: with nothing on standard error", '', $stderr);
        term_cleanup($s);
    }
}

check_example('README', preg_replace('/^    /m', '', $m[1]), 'héllo, press a key');
if ($in_page === 1)
    check_example('manual page', "<?php\n" . str_replace('\\e', '\\', $p[1]), 'hello, press a key');
t_finish();
