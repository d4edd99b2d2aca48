<?php
// SPDX-License-Identifier: MIT
// Shared helpers of the ncurses tests: counting cases, catching warnings and
// errors, and driving a script inside a private tmux server.

$GLOBALS['t_passed'] = 0;
$GLOBALS['t_failed'] = 0;
$GLOBALS['t_skipped'] = 0;

function t_check(string $name, bool $ok, string $detail = ''): bool
{
    if ($ok) {
        $GLOBALS['t_passed']++;
    } else {
        $GLOBALS['t_failed']++;
        echo "FAIL $name" . ($detail !== '' ? ": $detail" : '') . "\n";
    }
    return $ok;
}

// var_export shows resources as NULL; name them instead.
function t_show($value): string
{
    if (is_resource($value) || gettype($value) === 'resource (closed)')
        return get_resource_type($value) . ' #' . get_resource_id($value);
    return var_export($value, true);
}

function t_same(string $name, $expected, $actual): bool
{
    return t_check($name, $expected === $actual, 'expected ' . t_show($expected) . ', got ' . t_show($actual));
}

function t_skip(string $name, string $why): void
{
    $GLOBALS['t_skipped']++;
    echo "SKIP $name: $why\n";
}

// Prints the closing line; a run in which nothing passed is a failure.
function t_finish(): never
{
    $p = $GLOBALS['t_passed'];
    $f = $GLOBALS['t_failed'];
    $s = $GLOBALS['t_skipped'];
    echo "$p passed, $f failed" . ($s ? ", $s skipped" : '') . "\n";
    exit(($f > 0 || $p === 0) ? 1 : 0);
}

// Calls $fn and returns [result, warnings, throwable]; the result is null
// when something was thrown.
function t_call(callable $fn): array
{
    $warnings = [];
    set_error_handler(function (int $level, string $message) use (&$warnings) {
        $warnings[] = [$level, $message];
        return true;
    });
    $result = null;
    $thrown = null;
    try {
        $result = $fn();
    } catch (Throwable $e) {
        $thrown = $e;
    } finally {
        restore_error_handler();
    }
    return [$result, $warnings, $thrown];
}

const GUARD_TEXT = 'You must initialize ncruses via ncurses_init(), before calling any ncurses functions.';

// The start-guard warning as the error handler sees it.
function guard_warning(string $name): array
{
    return [[E_WARNING, "ncurses_$name(): " . GUARD_TEXT]];
}

// UTF-8 aware substring and length (the tests run without mbstring).
function u_chars(string $s): array
{
    preg_match_all('/./us', $s, $m);
    return $m[0];
}

function u_len(string $s): int
{
    return count(u_chars($s));
}

function u_sub(string $s, int $start, int $length): string
{
    return implode('', array_slice(u_chars($s), $start, $length));
}

// ---- terminal side: the script running inside tmux -----------------------

function inner_dir(): ?string
{
    global $argv;
    $at = array_search('--inner', $argv, true);
    return $at === false ? null : $argv[$at + 1];
}

function inner_check(string $name, bool $ok, string $detail = ''): void
{
    $line = ($ok ? 'PASS' : 'FAIL') . "\t$name\t" . str_replace(["\n", "\t"], ' ', $detail) . "\n";
    file_put_contents(inner_dir() . '/results', $line, FILE_APPEND);
}

function inner_same(string $name, $expected, $actual): void
{
    inner_check($name, $expected === $actual, 'expected ' . t_show($expected) . ', got ' . t_show($actual));
}

// Tells the runner that the screen of a phase is drawn (or the script is done).
function inner_mark(string $token): void
{
    file_put_contents(inner_dir() . '/marker', "$token\n", FILE_APPEND);
}

// Ends curses and tells the runner that the script is done.
function inner_end(): never
{
    ncurses_end();
    inner_mark('done');
    exit(0);
}

// ---- runner side ----------------------------------------------------------

// Starts a private tmux server of 80x24 running this script with --inner;
// null (after a skip) when tmux is not there.
function term_start(string $script, array $extra_env = []): ?array
{
    $tmux = getenv('TMUX_EXECUTABLE') ?: '';
    if ($tmux === '' || !is_executable($tmux)) {
        t_skip(basename($script), 'tmux is not installed');
        return null;
    }
    $dir = sys_get_temp_dir() . '/ncurses-test-' . getmypid() . '-' . bin2hex(random_bytes(4));
    mkdir($dir, 0700);
    touch("$dir/marker");
    touch("$dir/results");
    $php = getenv('PHP_EXECUTABLE') ?: PHP_BINARY;
    $extension = getenv('NCURSES_EXTENSION');
    // The sanitizer runtime goes to php only, never into tmux itself.
    $env = ['PATH=/usr/bin:/bin', 'LC_ALL=C.UTF-8', 'HOME=' . $dir];
    foreach (['LD_PRELOAD', 'ASAN_OPTIONS', 'UBSAN_OPTIONS', 'USE_ZEND_ALLOC'] as $name) {
        if (($value = getenv($name)) !== false)
            $env[] = "$name=$value";
    }
    foreach ($extra_env as $name => $value)
        $env[] = "$name=$value";
    $inner = 'env -i TERM="${TERM}" ' . implode(' ', array_map('escapeshellarg', $env)) . ' '
        . implode(' ', array_map('escapeshellarg',
                                 [$php, '-n', '-d', 'display_errors=stderr', '-d', "extension=$extension", $script, '--inner', $dir]))
        . ' 2>' . escapeshellarg("$dir/stderr") . '; echo $? >' . escapeshellarg("$dir/exit.part") . '; mv '
        . escapeshellarg("$dir/exit.part") . ' ' . escapeshellarg("$dir/exit");
    $session = ['tmux' => $tmux, 'dir' => $dir, 'sock' => "$dir/sock"];
    // Even a runner that dies half-way stops its own server and cleans up.
    register_shutdown_function('term_cleanup', $session);
    $status = term_tmux($session, ['-f', '/dev/null', 'new-session', '-d', '-x', '80', '-y', '24',
                                   '-s', 'test', $inner]);
    if ($status !== 0) {
        t_check('tmux starts', false, "status $status");
        return null;
    }
    return $session;
}

function term_tmux(array $session, array $args, ?string &$output = null): int
{
    $command = array_merge([$session['tmux'], '-S', $session['sock']], $args);
    $env = ['PATH' => '/usr/bin:/bin', 'LC_ALL' => 'C.UTF-8', 'HOME' => $session['dir']];
    $process = proc_open($command, [0 => ['file', '/dev/null', 'r'], 1 => ['pipe', 'w'],
                                    2 => ['pipe', 'w']], $pipes, null, $env);
    $output = stream_get_contents($pipes[1]);
    stream_get_contents($pipes[2]);
    fclose($pipes[1]);
    fclose($pipes[2]);
    return proc_close($process);
}

// Waits (bounded) until the inner script has written $token to its marker file.
function term_wait(array $session, string $token, float $timeout = 20.0): bool
{
    $deadline = microtime(true) + $timeout;
    do {
        $lines = file($session['dir'] . '/marker', FILE_IGNORE_NEW_LINES) ?: [];
        if (in_array($token, $lines, true))
            return true;
        if (file_exists($session['dir'] . '/exit'))
            break;
        usleep(20000);
    } while (microtime(true) < $deadline);
    $stderr = @file_get_contents($session['dir'] . '/stderr');
    t_check("script reaches $token", false, 'script output: ' . trim((string)$stderr));
    return false;
}

function term_screen(array $session, bool $escapes = false): array
{
    $args = ['capture-pane', '-p', '-t', 'test'];
    if ($escapes)
        $args[] = '-e';
    term_tmux($session, $args, $output);
    $rows = array_map('rtrim', explode("\n", rtrim($output, "\n")));
    return array_pad($rows, 24, '');
}

// Polls the screen until $test accepts it or the time is up; returns the last
// screen seen, so a failure can show it.
function term_until(array $session, callable $test, float $timeout = 5.0, bool $escapes = false): array
{
    $deadline = microtime(true) + $timeout;
    do {
        $screen = term_screen($session, $escapes);
        if ($test($screen))
            return [true, $screen];
        usleep(20000);
    } while (microtime(true) < $deadline);
    return [false, $screen];
}

// Checks that row $row of the screen starts, at column $column, with $text.
function term_expect_text(array $session, string $name, int $row, int $column, string $text): void
{
    [$ok, $screen] = term_until($session, function ($screen) use ($row, $column, $text) {
        return u_sub($screen[$row] ?? '', $column, u_len($text)) === $text;
    });
    t_check($name, $ok, "row $row: " . var_export($screen[$row] ?? null, true));
}

// Waits (bounded) until a pane flag of tmux has the value, e.g. the cursor-key
// mode that keypad() asks for, so the keys sent next are encoded for it.
function term_wait_flag(array $session, string $flag, string $value, float $timeout = 5.0): bool
{
    $deadline = microtime(true) + $timeout;
    do {
        term_tmux($session, ['display-message', '-p', '-t', 'test', "#{{$flag}}"], $output);
        if (trim((string)$output) === $value)
            return true;
        usleep(20000);
    } while (microtime(true) < $deadline);
    return t_check("tmux $flag becomes $value", false);
}

function term_keys(array $session, string ...$keys): void
{
    term_tmux($session, array_merge(['send-keys', '-t', 'test'], $keys));
}

// Waits (bounded) until the inner script has exited: [exit status, standard error].
function term_exit(array $session): array
{
    $dir = $session['dir'];
    $deadline = microtime(true) + 20.0;
    while (!file_exists("$dir/exit") && microtime(true) < $deadline)
        usleep(20000);
    return [trim((string)@file_get_contents("$dir/exit")), trim((string)@file_get_contents("$dir/stderr"))];
}

// Ends the session: lets the script finish, gathers its own checks, stops the
// server this test started and removes its folder.
function term_finish(array $session): void
{
    term_wait($session, 'done');
    [$exit, $stderr] = term_exit($session);
    foreach (file($session['dir'] . '/results', FILE_IGNORE_NEW_LINES) ?: [] as $line) {
        [$verdict, $name, $detail] = array_pad(explode("\t", $line, 3), 3, '');
        t_check($name, $verdict === 'PASS', $detail);
    }
    t_check('script exits with 0', $exit === '0', "exit '$exit' $stderr");
    t_check('script writes nothing to standard error', $stderr === '', $stderr);
    term_cleanup($session);
}

function term_cleanup(array $session): void
{
    if (!is_dir($session['dir']))
        return;
    term_tmux($session, ['kill-server']);
    foreach (glob($session['dir'] . '/*') as $file)
        @unlink($file);
    @rmdir($session['dir']);
}
