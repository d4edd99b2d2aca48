<?php
// SPDX-License-Identifier: MIT
// The statement object's interface: prepare, bound parameters of every type
// (NULL and long data too), execute with an array, bound results, stored and
// fetched results, counts, errors, reset and close.
require __DIR__ . '/lib.php';

$link = connect();
$link->query('DROP TABLE IF EXISTS s');
$link->query('CREATE TABLE s (id INT AUTO_INCREMENT PRIMARY KEY, i BIGINT, d DOUBLE, t VARCHAR(300), b LONGBLOB)');

$insert = $link->prepare('INSERT INTO s (i, d, t, b) VALUES (?, ?, ?, ?)');
check('prepared', [get_class($insert), $insert->param_count, $insert->field_count, mysqli_stmt_param_count($insert)],
      ['mysqli_stmt', 4, 0, 4]);
$i = 0; $d = 0.0; $t = ''; $b = '';
check('bind_param', $insert->bind_param('idsb', $i, $d, $t, $b), true);
// Values are read at each execute, from the variables bound.
$rows = [
    [42, 2.5, "it's", 'plain'],
    [PHP_INT_MAX, -1e300, str_repeat('é', 150), "\0\x01\xff"],
    [null, null, null, null],
    ['17', '3.25', 123, 4.5],
];
foreach ($rows as $n => $values) {
    [$i, $d, $t, $b] = $values;
    check("execute row $n", [$insert->execute(), $insert->affected_rows, $insert->insert_id], [true, 1, $n + 1]);
}
$blob = str_repeat("\x00\x01'\"\\", 300000);
[$i, $d, $t, $b] = [5, 5.0, 'long', null];
check('send_long_data in pieces', [$insert->send_long_data(3, substr($blob, 0, 1000000)), mysqli_stmt_send_long_data($insert, 3, substr($blob, 1000000)),
      $insert->execute()], [true, true, true]);
check('the next execute sends the variable again', [$b = 'short', $insert->execute()], ['short', true]);
$stored = $link->query('SELECT id, i, d, t, LENGTH(b), b = ' . "'" . $link->real_escape_string($blob) . "'" . ' FROM s ORDER BY id')->fetch_all();
check('rows as stored', $stored, [
    ['1', '42', '2.5', "it's", '5', '0'],
    ['2', (string)PHP_INT_MAX, '-1e300', str_repeat('é', 150), '3', '0'],
    ['3', null, null, null, null, null],
    ['4', '17', '3.25', '123', '3', '0'],
    ['5', '5', '5', 'long', (string)strlen($blob), '1'],
    ['6', '5', '5', 'long', '5', '0'],
]);

// Results: bound variables, get_result, store_result; native types and NULL.
$select = $link->prepare('SELECT id, i, d, t FROM s WHERE id <= ? ORDER BY id');
$limit = 3;
$select->bind_param('i', $limit);
$select->execute();
check('bind_result', $select->bind_result($c_id, $c_i, $c_d, $c_t), true);
$got = [];
while (($status = $select->fetch()) === true)
    $got[] = [$c_id, $c_i, $c_d, $c_t];
check('fetch into bound variables', [$got, $status], [[[1, 42, 2.5, "it's"], [2, PHP_INT_MAX, -1e300, str_repeat('é', 150)],
      [3, null, null, null]], null]);
$limit = 2;
check('execute again with the new value', [$select->execute(), $select->store_result(), $select->num_rows, mysqli_stmt_num_rows($select)],
      [true, true, 2, 2]);
mysqli_stmt_data_seek($select, 1);
check('data_seek over a stored result', [$select->fetch(), $c_id, $select->fetch()], [true, 2, null]);
$early = $link->prepare('SELECT 1 UNION SELECT 2');
$early->data_seek(1);
check('data_seek without stored rows changes nothing', [$early->execute(), $early->get_result()->fetch_all()], [true, [[1], [2]]]);
$early->execute();
$early->data_seek(1);
check('nor on rows not stored', [$early->fetch(), $early->get_result()->fetch_all()], [true, [[2]]]);
$select->execute();
$result = $select->get_result();
check('get_result', [get_class($result), $result->num_rows, $result->fetch_all(MYSQLI_ASSOC)],
      ['mysqli_result', 2, [['id' => 1, 'i' => 42, 'd' => 2.5, 't' => "it's"], ['id' => 2, 'i' => PHP_INT_MAX, 'd' => -1e300, 't' => str_repeat('é', 150)]]]);
$meta = $select->result_metadata();
check('result_metadata', [array_map(fn($f) => $f->name, $meta->fetch_fields()), $meta->fetch_row()], [['id', 'i', 'd', 't'], null]);
check('execute with an array', [$select->execute([1]), $select->get_result()->fetch_all()], [true, [[1, 42, 2.5, "it's"]]]);
check('execute with an array of strings', [mysqli_stmt_execute($select, ['3']), mysqli_stmt_get_result($select)->num_rows], [true, 3]);
$any = $link->prepare('SELECT ? IS NULL, ?');
check('NULL in an execute array', [$any->execute([null, 'x']), $any->get_result()->fetch_row()], [true, [1, 'x']]);
$hostile = "x' OR 1=1 -- \\";
check('a parameter is a value, never SQL', $link->execute_query('SELECT COUNT(*) FROM s WHERE t = ?', [$hostile])->fetch_column(), 0);
check('statement without a result', [$link->execute_query('UPDATE s SET i = i + 1 WHERE id = ?', [1])], [true]);
$stmt = $link->stmt_init();
check('stmt_init + prepare', [get_class($stmt), $stmt->prepare('SELECT 1 + ?'), $stmt->execute([1]), $stmt->get_result()->fetch_row()],
      ['mysqli_stmt', true, true, [2.0]]);
$stmt = new mysqli_stmt($link, 'SELECT ?');
check('new mysqli_stmt with a query', [$stmt->execute(['v']), $stmt->get_result()->fetch_row()], [true, ['v']]);
$stmt = mysqli_stmt_init($link);
check('mysqli_stmt_prepare', [mysqli_stmt_prepare($stmt, 'SELECT 2'), mysqli_stmt_execute($stmt), mysqli_stmt_get_result($stmt)->fetch_row()],
      [true, true, [2]]);
check('attributes', [$stmt->attr_set(MYSQLI_STMT_ATTR_UPDATE_MAX_LENGTH, 1), $stmt->attr_get(MYSQLI_STMT_ATTR_UPDATE_MAX_LENGTH),
      $stmt->attr_get(MYSQLI_STMT_ATTR_CURSOR_TYPE)], [true, 1, MYSQLI_CURSOR_TYPE_NO_CURSOR]);
check('reset and free_result', [$stmt->reset(), $stmt->execute(), $stmt->free_result()], [true, true, null]);

// Wrong bindings and arguments.
$two = $link->prepare('SELECT ?, ?');
$x = 1;
$bad = [
    'types and variables differ' => [fn() => $two->bind_param('ii', $x), 'ArgumentCountError'],
    'variables and parameters differ' => [fn() => $two->bind_param('i', $x), 'ArgumentCountError'],
    'unknown type letter' => [fn() => $two->bind_param('ix', $x, $x), 'ValueError'],
    'empty types' => [fn() => $two->bind_param('', $x), 'ValueError'],
    'execute array too short' => [fn() => $two->execute([1]), 'ValueError'],
    'execute array not a list' => [fn() => $two->execute(['a' => 1, 'b' => 2]), 'ValueError'],
    'result variables and fields differ' => [fn() => $two->bind_result($x), 'ArgumentCountError'],
    'long data for a parameter not bound' => [fn() => $two->send_long_data(5, 'x'), 'ValueError'],
    'bad attribute' => [fn() => $two->attr_get(999), 'ValueError'],
];
foreach ($bad as $name => [$call, $class]) {
    $o = run($call);
    check($name, $o->exception ? get_class($o->exception) : [$o->result, $o->warnings], $class);
}
$o = run(fn() => $two->execute());
check('execute without bound parameters', [$o->result, $two->errno, count($o->warnings)], [false, 2031, 1]);

// Errors in the three report modes, as statement and link show them.
$dup = $link->prepare('INSERT INTO s (id) VALUES (?)');
$dup->bind_param('i', $x);
foreach ([MYSQLI_REPORT_OFF, MYSQLI_REPORT_ERROR, MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT] as $mode) {
    mysqli_report($mode);
    $o = run(fn() => $dup->execute());
    $want_warnings = $mode == MYSQLI_REPORT_ERROR ? ["W: mysqli_stmt::execute(): (23000/1062): Duplicate entry '1' for key 'PRIMARY'"] : [];
    check("failed execute in mode $mode", [$o->result, $o->warnings, $o->exception ? [$o->exception->sqlstate, $o->exception->getCode()] : null],
          [$mode & MYSQLI_REPORT_STRICT ? null : false, $want_warnings, $mode & MYSQLI_REPORT_STRICT ? ['23000', 1062] : null]);
    check("errors of statement and link in mode $mode", [$dup->errno, $dup->sqlstate, mysqli_stmt_errno($dup), $dup->error_list[0]['errno'],
          $link->errno], [1062, '23000', 1062, 1062, 1062]);
}
mysqli_report(MYSQLI_REPORT_ERROR);
$o = run(fn() => $link->prepare('SELECT * FROM nowhere'));
check('failed prepare', [$o->result, $o->warnings, $link->errno],
      [false, ["W: mysqli::prepare(): (42S02/1146): Table 'vardel_test.nowhere' doesn't exist"], 1146]);

// Closed statements and statements of closed links.
$closed = $link->prepare('SELECT 1');
check('close', [$closed->close(), mysqli_stmt_close($link->prepare('SELECT 1'))], [true, true]);
foreach (['execute', 'fetch', 'get_result', 'reset', 'close'] as $method) {
    $o = run(fn() => $closed->$method());
    check("$method on a closed statement", [$o->result, $o->warnings], [null, ["W: mysqli_stmt::$method(): invalid object or resource mysqli_stmt\n"]]);
}
$other = connect();
$orphan = $other->prepare('SELECT 1');
$other->close();
$o = run(fn() => $orphan->execute());
check('statement of a closed link', [$o->result, $o->warnings], [false, ["W: mysqli_stmt::execute(): invalid object or resource mysqli\n"]]);
$kept = connect()->prepare('SELECT 9');
check('a statement keeps its link alive', [$kept->execute(), $kept->get_result()->fetch_row()], [true, [9]]);
$o = run(fn() => serialize($kept));
check('statements cannot be serialized', get_class($o->exception), 'Exception');

$link->query('DROP TABLE s');
done();
