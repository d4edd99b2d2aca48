<?php
// SPDX-License-Identifier: MIT
// Small checking kit for the mysqli test scripts. Every check prints one line;
// the script fails when a check failed, when none ran, or when it died early.

$GLOBALS['checks'] = 0;
$GLOBALS['failures'] = 0;
$GLOBALS['finished'] = false;

function check(string $name, $got, $want): void
{
    $GLOBALS['checks']++;
    if ($got === $want) {
        echo "ok - $name\n";
        return;
    }
    $GLOBALS['failures']++;
    echo "not ok - $name\n    got:  " . var_export($got, true) . "\n    want: " . var_export($want, true) . "\n";
}

function done(): void
{
    $GLOBALS['finished'] = true;
}

register_shutdown_function(function () {
    $checks = $GLOBALS['checks'];
    $failures = $GLOBALS['failures'];
    echo "checks: $checks, failed: $failures\n";
    if (!$GLOBALS['finished']) {
        echo "not ok - the script did not reach its end\n";
        exit(1);
    }
    if ($checks == 0 || $failures > 0)
        exit(1);
});

// What a call did: its result, the warnings it raised (full texts) and the
// exception it threw.
final class Outcome
{
    public $result = null;
    public array $warnings = [];
    public ?Throwable $exception = null;
}

// $on_warning, when given, runs inside the error handler at the first warning.
function run(callable $call, ?callable $on_warning = null): Outcome
{
    $outcome = new Outcome();
    set_error_handler(function (int $level, string $text) use ($outcome, &$on_warning) {
        $outcome->warnings[] = ($level == E_WARNING ? "W: " : "E$level: ") . $text;
        if ($on_warning) {
            $hook = $on_warning;
            $on_warning = null;
            $hook();
        }
        return true;
    });
    try {
        $outcome->result = $call();
    } catch (Throwable $e) {
        $outcome->exception = $e;
    } finally {
        restore_error_handler();
    }
    return $outcome;
}

// The class, message, sqlstate and code of a thrown SQL exception, or null.
function sql_exception(Outcome $o): ?array
{
    $e = $o->exception;
    if ($e === null)
        return null;
    if (!($e instanceof mysqli_sql_exception))
        return [get_class($e), $e->getMessage()];
    return [get_class($e), $e->getMessage(), $e->sqlstate, $e->getCode()];
}

function setting(string $name): string
{
    $value = getenv("MYSQLI_TEST_$name");
    if ($value === false) {
        echo "not ok - MYSQLI_TEST_$name is not set (run through the test harness)\n";
        exit(1);
    }
    return $value;
}

function connect(?int $port = null): mysqli
{
    return new mysqli(setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'),
                      $port ?? (int)setting('PORT'));
}

// Rows of a statement run on the master directly, as a list of lists.
function rows(mysqli $link, string $sql): array
{
    $result = $link->query($sql);
    $rows = [];
    while (($row = $result->fetch_row()) !== null)
        $rows[] = $row;
    return $rows;
}

// Polls $probe until it returns true, for at most $seconds.
function wait_until(callable $probe, float $seconds = 30.0): bool
{
    $deadline = microtime(true) + $seconds;
    do {
        if ($probe())
            return true;
        usleep(100000);
    } while (microtime(true) < $deadline);
    return false;
}
