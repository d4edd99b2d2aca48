<?php
// SPDX-License-Identifier: MIT
// The reporting routines with values a server does not send: a null SQL
// state, client error numbers, every status word. Needs the test build.
require __DIR__ . '/lib.php';

$fn = 'mysqli_test_report_error()';
$cases = [
    // sqlstate, errno, text, warning in default mode, exception in strict mode
    ['HY000', 2006, 'T', "(HY000/2006): T", ['HY000', 2006, 'T']],
    [null, 2006, 'T', "(00000/2006): T", ['00000', 2006, 'T']],
    ['42000', 1064, 'near %d and %s and %%', "(42000/1064): near %d and %s and %%", ['42000', 1064, 'near %d and %s and %%']],
    ['HY000', 0, '', "(HY000/0): ", ['HY000', 0, '']],
];
foreach ($cases as [$state, $errno, $text, $warning, [$x_state, $x_errno, $x_text]]) {
    $label = var_export($state, true) . "/$errno/" . var_export($text, true);
    mysqli_report(MYSQLI_REPORT_ERROR);
    $o = run(fn() => mysqli_test_report_error($state, $errno, $text));
    check("warn $label", [$o->warnings, $o->exception], [["W: $fn: $warning"], null]);
    mysqli_report(MYSQLI_REPORT_STRICT);
    $o = run(fn() => mysqli_test_report_error($state, $errno, $text));
    check("throw $label", [sql_exception($o), $o->warnings], [['mysqli_sql_exception', $x_text, $x_state, $x_errno], []]);
}

$query = 'SELECT * FROM t';
$statuses = [
    0 => null, 2 => null, 16 => 'Bad index', 32 => 'No index', 48 => 'Bad index', 16 | 2 => 'Bad index',
    32 | 8 => 'No index',
];
foreach ($statuses as $status => $index) {
    mysqli_report(MYSQLI_REPORT_OFF);
    $o = run(fn() => mysqli_test_report_index($query, $status));
    $want = $index === null ? [] : ["W: mysqli_test_report_index(): (00000/0): $index used in query/prepared statement $query"];
    check("index status $status warns", [$o->warnings, $o->exception], [$want, null]);
    mysqli_report(MYSQLI_REPORT_STRICT);
    $o = run(fn() => mysqli_test_report_index($query, $status));
    $want = $index === null ? null : ['mysqli_sql_exception', "$index used in query/prepared statement $query", '00000', 0];
    check("index status $status throws", sql_exception($o), $want);
}

// The thrown object: its class, parent, and sqlstate and getSqlState() its own.
mysqli_report(MYSQLI_REPORT_STRICT);
$o = run(fn() => mysqli_test_report_error('HY000', 2006, 'T'));
$class = new ReflectionClass('mysqli_sql_exception');
check('parent is RuntimeException', get_parent_class($o->exception), 'RuntimeException');
check('getSqlState is its one method',
      array_values(array_map(fn($m) => $m->name, array_filter($class->getMethods(), fn($m) => $m->class === 'mysqli_sql_exception'))), ['getSqlState']);
check('sqlstate defaults to 00000', (new mysqli_sql_exception())->sqlstate, '00000');
check('thrown where the caller is', $o->exception->getLine() > 0 && $o->exception->getFile() === __FILE__, true);

done();
