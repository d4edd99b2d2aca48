<?php
// SPDX-License-Identifier: MIT
// Report mode against a real server: warnings, mysqli_sql_exception, index
// reports, and mysqli_report itself.
require __DIR__ . '/lib.php';

$link = connect();
$missing = "SELECT * FROM missing_table";
$missing_text = "Table 'vardel_test.missing_table' doesn't exist";

check('default report mode is ERROR', (new mysqli_driver())->report_mode, MYSQLI_REPORT_ERROR);

// Default mode: a warning in the "(state/number): text" form, no exception.
$o = run(fn() => $link->query($missing));
check('default mode: query fails with false', $o->result, false);
check('default mode: one warning', $o->warnings, ["W: mysqli::query(): (42S02/1146): $missing_text"]);
check('default mode: no exception', $o->exception, null);
$o = run(fn() => mysqli_query($link, $missing));
check('function form warns under its own name', $o->warnings, ["W: mysqli_query(): (42S02/1146): $missing_text"]);

// Strict: the same problem is thrown.
check('mysqli_report returns true', mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT), true);
$o = run(fn() => $link->query($missing));
check('strict: exception with message, state and code', sql_exception($o),
      ['mysqli_sql_exception', $missing_text, '42S02', 1146]);
check('strict: no warning', $o->warnings, []);

// A server error of our choosing, and one whose text holds printf directives.
$o = run(fn() => $link->query("SIGNAL SQLSTATE 'HY000' SET MESSAGE_TEXT = 'T', MYSQL_ERRNO = 1234"));
check('strict: signalled error', sql_exception($o), ['mysqli_sql_exception', 'T', 'HY000', 1234]);
$o = run(fn() => $link->query("SELECT * FROM `x%dy%s`"));
check('strict: percent signs are literal', sql_exception($o),
      ['mysqli_sql_exception', "Table 'vardel_test.x%dy%s' doesn't exist", '42S02', 1146]);
mysqli_report(MYSQLI_REPORT_ERROR);
$o = run(fn() => $link->query("SELECT * FROM `x%dy%s`"));
check('warning: percent signs are literal', $o->warnings,
      ["W: mysqli::query(): (42S02/1146): Table 'vardel_test.x%dy%s' doesn't exist"]);

// Without the error bit the callers do not report at all, strict or not.
foreach ([MYSQLI_REPORT_OFF, MYSQLI_REPORT_STRICT, MYSQLI_REPORT_INDEX] as $mode) {
    mysqli_report($mode);
    $o = run(fn() => $link->query($missing));
    check("mode $mode: failure is silent", [$o->result, $o->warnings, $o->exception], [false, [], null]);
    check("mode $mode: error kept on the link", [$link->errno, $link->error, $link->sqlstate],
          [1146, $missing_text, '42S02']);
}

// Index reports from real statements.
mysqli_report(MYSQLI_REPORT_OFF);
$link->query("DROP TABLE IF EXISTS plain, keyed");
$link->query("CREATE TABLE plain (a INT)");
$link->query("CREATE TABLE keyed (id INT PRIMARY KEY)");
$link->query("INSERT INTO plain VALUES (1), (2), (3)");
$link->query("INSERT INTO keyed VALUES (1), (2), (3)");
$scan = "SELECT * FROM plain WHERE a = 2";
$by_key = "SELECT * FROM keyed WHERE id = 2";
$range_join = "SELECT * FROM plain, keyed WHERE plain.a < keyed.id";

mysqli_report(MYSQLI_REPORT_INDEX);
$o = run(fn() => $link->query($scan));
check('index: full scan warns "No index"', $o->warnings,
      ["W: mysqli::query(): (00000/0): No index used in query/prepared statement $scan"]);
check('index: the rows still come back', $o->result instanceof mysqli_result ? $o->result->fetch_row() : $o->result, ['2']);
$o = run(fn() => $link->query($by_key));
check('index: lookup by key is not reported', [$o->warnings, $o->exception], [[], null]);
$o = run(fn() => $link->query($range_join));
check('index: range checked per row warns "Bad index"', $o->warnings,
      ["W: mysqli::query(): (00000/0): Bad index used in query/prepared statement $range_join"]);

mysqli_report(MYSQLI_REPORT_INDEX | MYSQLI_REPORT_STRICT);
$o = run(fn() => $link->query($scan));
check('index strict: thrown with state 00000 and code 0', sql_exception($o),
      ['mysqli_sql_exception', "No index used in query/prepared statement $scan", '00000', 0]);
check('index strict: no warning', $o->warnings, []);
$o = run(fn() => $link->query($by_key));
check('index strict: lookup by key throws nothing', $o->exception, null);

mysqli_report(MYSQLI_REPORT_ERROR);
$o = run(fn() => $link->query($scan));
check('index bit clear: not reported', $o->warnings, []);

// mysqli_report's own argument handling.
mysqli_report(MYSQLI_REPORT_ERROR);
$o = run(fn() => mysqli_report("strict"));
check('mysqli_report rejects a non-number', $o->exception ? get_class($o->exception) : null, 'TypeError');
check('mode unchanged after the rejected call', (new mysqli_driver())->report_mode, MYSQLI_REPORT_ERROR);
$o = run(fn() => mysqli_report());
check('mysqli_report needs its argument', $o->exception ? get_class($o->exception) : null, 'ArgumentCountError');
check('mysqli_report takes a numeric string', [mysqli_report("6"), (new mysqli_driver())->report_mode], [true, 6]);

// Connect failures are always reported; the password stays out of the trace.
mysqli_report(MYSQLI_REPORT_OFF);
$port = (int)setting('PORT');
$o = run(fn() => new mysqli(setting('HOST'), setting('USER'), 'not-the-password', null, $port));
check('connect failure warns', count($o->warnings) == 1 &&
      str_starts_with($o->warnings[0], "W: mysqli::__construct(): (28000/1045): Access denied for user 'vardel'@"), true);
mysqli_report(MYSQLI_REPORT_STRICT);
$o = run(fn() => new mysqli(setting('HOST'), setting('USER'), 'not-the-password', null, $port));
$e = sql_exception($o);
check('connect failure throws in strict mode', [$e[0] ?? null, $e[2] ?? null, $e[3] ?? null],
      ['mysqli_sql_exception', '28000', 1045]);
check('the password is not in the trace',
      $o->exception !== null && !str_contains($o->exception->getTraceAsString(), 'not-the-password'), true);

done();
