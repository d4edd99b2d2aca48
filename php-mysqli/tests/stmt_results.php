<?php
// SPDX-License-Identifier: MIT
// Result sets after the first of a prepared CALL: more_results() and
// next_result(), with get_result, bind_result and store_result, errors in a
// later set, and the link and statement usable afterwards.
require __DIR__ . '/lib.php';

$link = connect();
$link->query('DROP PROCEDURE IF EXISTS two_sets');
$link->query('DROP PROCEDURE IF EXISTS fails_second');
$link->query('CREATE PROCEDURE two_sets(IN n INT) BEGIN SELECT n AS a, \'x\' AS b; SELECT n * 2 AS c UNION SELECT n * 3; END');
$link->query("CREATE PROCEDURE fails_second() BEGIN SELECT 1 AS one; SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'second set failed'; END");

$stmt = $link->prepare('CALL two_sets(?)');
$n = 5;
$stmt->bind_param('i', $n);
check('execute', $stmt->execute(), true);
$sets = [];
do {
    $result = $stmt->get_result();
    $sets[] = $result === false ? false : $result->fetch_all(MYSQLI_ASSOC);
    $more = $stmt->more_results();
} while ($more && $stmt->next_result());
check('every set through get_result, the status last', $sets,
      [[['a' => 5, 'b' => 'x']], [['c' => 10], ['c' => 15]], false]);
check('nothing after the last', [$stmt->more_results(), mysqli_stmt_more_results($stmt), $stmt->next_result(), $stmt->errno], [false, false, false, 0]);

$n = 7;
$stmt->execute();
$stmt->bind_result($a, $b);
$stmt->fetch();
check('bind_result on the first set', [$a, $b, $stmt->field_count], [7, 'x', 2]);
check('next set, unread rows skipped', [mysqli_stmt_next_result($stmt), $stmt->field_count], [true, 1]);
check('old variables are let go', [$stmt->fetch(), $a], [true, 7]);
$stmt->bind_result($c);
check('bind_result again', [$stmt->store_result(), $stmt->num_rows, $stmt->fetch(), $c], [true, 2, true, 21]);
check('status set', [$stmt->next_result(), $stmt->field_count, $stmt->more_results()], [true, 0, false]);
check('the link goes on', rows($link, 'SELECT 2'), [['2']]);

$n = 1;
$stmt->execute();
check('a statement run again with sets left unread', [$stmt->execute(), $stmt->get_result()->fetch_row()], [true, [1, 'x']]);
while ($stmt->more_results())
    $stmt->next_result();
$select = $link->prepare('SELECT 1');
$select->execute();
check('a plain statement has no more sets', [$select->more_results(), $select->next_result(), $select->fetch()], [false, false, true]);
$select->close();

$failing = $link->prepare('CALL fails_second()');
$failing->execute();
check('first set of the failing call', $failing->get_result()->fetch_row(), [1]);
$o = run(fn() => $failing->next_result());
check('an error in a later set is reported', [$o->result, $o->warnings, $failing->errno, $failing->sqlstate],
      [false, ['W: mysqli_stmt::next_result(): (45000/1644): second set failed'], 1644, '45000']);
mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT);
$failing->execute();
$failing->get_result();
$o = run(fn() => $failing->next_result());
check('thrown in strict mode', sql_exception($o), ['mysqli_sql_exception', 'second set failed', '45000', 1644]);
mysqli_report(MYSQLI_REPORT_OFF);
check('the link after the failure', rows($link, 'SELECT 3'), [['3']]);

$closed = $link->prepare('SELECT 1');
$closed->close();
$o = run(fn() => $closed->more_results());
check('closed statement', [$o->result, count($o->warnings)], [null, 1]);
$m = new ReflectionMethod('mysqli_stmt', 'next_result');
check('declared', [(string)$m->getReturnType(), (string)(new ReflectionFunction('mysqli_stmt_more_results'))->getReturnType()], ['?bool', '?bool']);

done();
