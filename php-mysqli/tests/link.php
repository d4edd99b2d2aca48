<?php
// SPDX-License-Identifier: MIT
// The link object: connect, query, results, close, the link fetch warnings,
// and the replication functions that need no replica.
require __DIR__ . '/lib.php';

$link = connect();
check('TCP connect gives a usable link', $link->query('SELECT 1 + 1')->fetch_row(), ['2']);
$by_socket = new mysqli(null, setting('USER'), setting('PASSWORD'), setting('DB'), null, setting('SOCKET'));
check('socket connect gives a usable link', $by_socket->query('SELECT DATABASE()')->fetch_row(), ['vardel_test']);

check('statement without result set gives true', $link->query('DROP TABLE IF EXISTS items'), true);
$link->query('CREATE TABLE items (id INT PRIMARY KEY, name VARCHAR(20))');
$link->query("INSERT INTO items VALUES (1, 'one'), (2, NULL)");
$result = $link->query('SELECT id, name FROM items ORDER BY id');
check('result object', [get_class($result), $result->num_rows], ['mysqli_result', 2]);
check('fetch_assoc', $result->fetch_assoc(), ['id' => '1', 'name' => 'one']);
check('fetch_row with NULL', $result->fetch_row(), ['2', null]);
check('end of rows', $result->fetch_row(), null);
$result->free();
$o = run(fn() => $result->fetch_row());
check('freed result', [$o->result, $o->warnings], [null, ["W: mysqli_result::fetch_row(): Couldn't fetch mysqli_result"]]);

// A buffered result outlives its link.
$short = connect();
$kept = $short->query('SELECT 5 UNION SELECT 6');
$short->close();
unset($short);
check('result read after its link closed', [$kept->fetch_row(), $kept->fetch_row(), $kept->fetch_row()], [['5'], ['6'], null]);

// Connector/C's send_query, then the answer collected or dropped.
check('send_query', mysqli_send_query($link, 'SELECT 42'), true);
check('its result', $link->store_result()->fetch_row(), ['42']);
check('send_query as a method', $link->send_query('SELECT 43'), true);
check('unread answer does not block the next statement', $link->query('SELECT 44')->fetch_row(), ['44']);
check('master_query keeps its result for store_result',
      [mysqli_master_query($link, 'SELECT 45'), mysqli_store_result($link)->fetch_row()], [true, ['45']]);
check('store_result with nothing to store', $link->store_result(), false);

// The replication functions report client failures as false and consult no report mode.
mysqli_report(MYSQLI_REPORT_ALL);
foreach (['mysqli_master_query', 'mysqli_slave_query'] as $function) {
    $o = run(fn() => $function($link, 'NOT A STATEMENT'));
    check("$function failure is a plain false", [$o->result, $o->warnings, $o->exception], [false, [], null]);
}
check('the error is on the link', $link->errno, 1064);
$o = run(fn() => $link->send_query('SELECT 1'));
check('send_query after a failure', [$o->result, $o->warnings], [true, []]);
mysqli_report(MYSQLI_REPORT_ERROR);

check('parse is off at first', mysqli_rpl_parse_enabled($link), 0);
check('enable_rpl_parse', [mysqli_enable_rpl_parse($link), $link->rpl_parse_enabled()], [true, 1]);
check('disable_rpl_parse', [$link->disable_rpl_parse(), mysqli_rpl_parse_enabled($link)], [true, 0]);
check('reads from master switches', [mysqli_enable_reads_from_master($link), $link->disable_reads_from_master()],
      [true, true]);
check('slave_query before any probe goes to the master',
      [$link->slave_query('SELECT @@port'), $link->store_result()->fetch_row()], [true, [setting('PORT')]]);

// Query types: the same answer through any usable link, as function or method.
$types = [
    ['SELECT 1', MYSQLI_RPL_SLAVE], ['  select 1', MYSQLI_RPL_SLAVE], ["\n\t(SELECT 1)", MYSQLI_RPL_SLAVE],
    ['/* hint */ SELECT 1', MYSQLI_RPL_SLAVE], ["-- note\nSELECT 1", MYSQLI_RPL_SLAVE], ["# note\nDESC t", MYSQLI_RPL_SLAVE],
    ['EXPLAIN SELECT 1', MYSQLI_RPL_SLAVE], ['DESCRIBE t', MYSQLI_RPL_SLAVE], ['HELP contents', MYSQLI_RPL_SLAVE],
    ['SHOW TABLES', MYSQLI_RPL_ADMIN], ['set names utf8', MYSQLI_RPL_ADMIN], ['USE test', MYSQLI_RPL_ADMIN],
    ['FLUSH TABLES', MYSQLI_RPL_ADMIN], ['CHANGE MASTER TO x', MYSQLI_RPL_ADMIN], ['CHECK TABLE t', MYSQLI_RPL_ADMIN],
    ['INSERT INTO t VALUES (1)', MYSQLI_RPL_MASTER], ['UPDATE t SET a = 1', MYSQLI_RPL_MASTER],
    ['DELETE FROM t', MYSQLI_RPL_MASTER], ['CREATE TABLE t (a INT)', MYSQLI_RPL_MASTER], ['CHECKSUM TABLE t', MYSQLI_RPL_MASTER],
    ['selection', MYSQLI_RPL_MASTER], ['SHOWN', MYSQLI_RPL_MASTER], ['', MYSQLI_RPL_MASTER], ['   ', MYSQLI_RPL_MASTER],
    ['/* unterminated SELECT', MYSQLI_RPL_MASTER], ["SELECT\0 1", MYSQLI_RPL_SLAVE], ['WITH x AS (SELECT 1) SELECT * FROM x', MYSQLI_RPL_MASTER],
    // Executable comments: the server runs their content, anywhere in the statement, whatever the version.
    ["/*!UPDATE t SET s=(*/ SELECT 'x') WHERE id=1", MYSQLI_RPL_MASTER], ['/*M!100000 DELETE FROM t */ SELECT 1', MYSQLI_RPL_MASTER],
    ['/*!50000 SELECT 1 */', MYSQLI_RPL_MASTER], ['SELECT 1 /*!, (SELECT 2) */', MYSQLI_RPL_MASTER],
    ['SHOW /*!50000 FULL */ TABLES', MYSQLI_RPL_MASTER], ["SELECT '/*!'", MYSQLI_RPL_MASTER],
    // Reads that write, lock or move a sequence where they run.
    ['SELECT * FROM t FOR UPDATE', MYSQLI_RPL_MASTER], ['SELECT * FROM t FOR SHARE', MYSQLI_RPL_MASTER],
    ['select * from t lock in share mode', MYSQLI_RPL_MASTER], ['SELECT a INTO @v FROM t', MYSQLI_RPL_MASTER],
    ["SELECT * FROM t INTO OUTFILE '/tmp/x'", MYSQLI_RPL_MASTER], ["SELECT GET_LOCK('l', 1)", MYSQLI_RPL_MASTER],
    ["SELECT release_lock ('l')", MYSQLI_RPL_MASTER], ["SELECT GET_LOCK/* x */('l', 1)", MYSQLI_RPL_MASTER],
    ["SELECT * FROM t FOR -- x\n UPDATE", MYSQLI_RPL_MASTER], ['SELECT NEXT VALUE FOR s', MYSQLI_RPL_MASTER],
    ['SELECT nextval(s)', MYSQLI_RPL_MASTER], ['SELECT SETVAL(s, 9)', MYSQLI_RPL_MASTER],
    // With NO_BACKSLASH_ESCAPES the string ends at the backslash and the INTO is SQL.
    ["SELECT 'a\\' INTO OUTFILE '/tmp/x' -- '", MYSQLI_RPL_MASTER],
    // The same words quoted, in comments or as parts of names change nothing.
    ["SELECT 'into', `for update`, \"lock in\" FROM t /* FOR UPDATE */ -- INTO\n", MYSQLI_RPL_SLAVE],
    ["SELECT \"it's\" # INTO\n", MYSQLI_RPL_SLAVE], ["SELECT 'O\\'Brien'", MYSQLI_RPL_SLAVE],
    ['SELECT update_time, get_lock_count, into_x FROM t', MYSQLI_RPL_SLAVE], ['DESC t', MYSQLI_RPL_SLAVE],
];
foreach ($types as [$query, $want]) {
    $got = [mysqli_rpl_query_type($link, $query), $by_socket->rpl_query_type($query)];
    check('query type of ' . var_export($query, true), $got, [$want, $want]);
}

// The link fetch: no resource, and a resource that is not usable.
$unconnected = (new ReflectionClass('mysqli'))->newInstanceWithoutConstructor();
$o = run(fn() => new mysqli(setting('HOST'), setting('USER'), 'not-the-password', null, (int)setting('PORT')));
$failed = $o->result;
check('a failed connect still gives an object', [get_class($failed), count($o->warnings)], ['mysqli', 1]);
class my_link extends mysqli {}
$closed_own = new my_link(setting('HOST'), setting('USER'), setting('PASSWORD'), null, (int)setting('PORT'));
check('close', $closed_own->close(), true);
$closed = connect();
check('close as a function', mysqli_close($closed), true);

$calls = [
    'master_query' => ['SELECT 1'], 'slave_query' => ['SELECT 1'], 'send_query' => ['SELECT 1'],
    'rpl_query_type' => ['SELECT 1'], 'rpl_probe' => [], 'rpl_parse_enabled' => [], 'enable_rpl_parse' => [],
    'disable_rpl_parse' => [], 'enable_reads_from_master' => [], 'disable_reads_from_master' => [],
    'query' => ['SELECT 1'], 'store_result' => [], 'close' => [],
];
foreach ($calls as $name => $args) {
    $o = run(fn() => ("mysqli_$name")($closed, ...$args));
    check("mysqli_$name on a closed link", [$o->result, $o->warnings],
          [null, ["W: mysqli_$name(): invalid object or resource mysqli\n"]]);
    $o = run(fn() => $closed_own->$name(...$args));
    check("my_link::$name on a closed link", [$o->result, $o->warnings],
          [null, ["W: mysqli::$name(): invalid object or resource my_link\n"]]);
    $o = run(fn() => ("mysqli_$name")($failed, ...$args));
    check("mysqli_$name on a failed link", [$o->result, $o->warnings],
          [null, ["W: mysqli_$name(): invalid object or resource mysqli\n"]]);
    $o = run(fn() => $unconnected->$name(...$args));
    check("mysqli::$name without a connection", [$o->result, $o->warnings],
          [null, ["W: mysqli::$name(): Couldn't fetch mysqli"]]);
}
$o = run(fn() => $closed->errno);
check('properties of a closed link', [$o->result, $o->warnings], [null, ["W: {closure}(): invalid object or resource mysqli\n"]]);

// Wrong arguments are the engine's business.
foreach ([fn() => mysqli_master_query('link', 'SELECT 1'), fn() => mysqli_master_query(new mysqli_driver(), 'SELECT 1'),
          fn() => mysqli_rpl_probe(), fn() => $link->master_query([])] as $i => $call) {
    $o = run($call);
    check("bad arguments $i", $o->exception instanceof TypeError, true);
}
check('the link still works', $link->query('SELECT 3')->fetch_row(), ['3']);

done();
