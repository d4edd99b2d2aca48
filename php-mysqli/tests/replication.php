<?php
// SPDX-License-Identifier: MIT
// A link with a master and a real replica on loopback: probing, slave queries
// and the routing switches.
require __DIR__ . '/lib.php';

$replica_port = setting('REPLICA_PORT');
$link = connect();
$listed = wait_until(fn() => count(rows($link, 'SHOW SLAVE HOSTS')) > 0);
check('the replica registered with the master', $listed, true);
// It takes the test database from the master's log a little later; a probe
// connects with that database.
check('the replica has the database', wait_until(fn() => run(fn() => connect((int)$replica_port))->warnings === []), true);
$where = function (callable $send) use ($link) {
    if ($send() !== true)
        return 'failed: ' . $link->error;
    $result = $link->store_result();
    return $result ? $result->fetch_row()[0] : 'no result';
};
$server_id = fn(string $how) => $where(fn() => $link->$how('SELECT @@server_id'));

check('before the probe slave queries go to the master', $server_id('slave_query'), '1');
check('rpl_probe', mysqli_rpl_probe($link), true);
check('slave_query reaches the replica', $server_id('slave_query'), '2');
check('master_query stays on the master', $server_id('master_query'), '1');
check('slave_query as a function', [mysqli_slave_query($link, 'SELECT @@port'), $link->store_result()->fetch_row()],
      [true, [$replica_port]]);

// Data written on the master is read back from the replica.
check('write through master_query', $link->master_query('CREATE TABLE IF NOT EXISTS notes (id INT PRIMARY KEY)'), true);
check('insert through master_query', $link->master_query('INSERT INTO notes VALUES (7)'), true);
$count = fn() => $where(fn() => $link->slave_query('SELECT COUNT(*) FROM notes WHERE id = 7'));
check('the row arrives on the replica', wait_until(fn() => $count() === '1'), true);

// Routing of query() by the parse and reads-from-master switches.
$routed = fn(string $sql) => $link->query($sql)->fetch_row()[0];
check('parse off: SELECT goes to the master', $routed('SELECT @@server_id'), '1');
$link->enable_rpl_parse();
check('parse on: SELECT goes to the replica', $routed('SELECT @@server_id'), '2');
check('parse on: an executable comment goes to the master', $routed('/*!SELECT*/ @@server_id'), '1');
check('parse on: a locking read goes to the master', $routed('SELECT @@server_id FROM DUAL FOR UPDATE'), '1');
check('parse on: SHOW goes to the master', $routed("SHOW VARIABLES LIKE 'server_id'") , 'server_id');
check('parse on: SHOW answered by the master', $link->query("SHOW VARIABLES LIKE 'server_id'")->fetch_row()[1], '1');
check('parse on: INSERT goes to the master', $link->query('INSERT INTO notes VALUES (8)'), true);
check('that row is on the master', $where(fn() => $link->master_query('SELECT COUNT(*) FROM notes WHERE id = 8')), '1');
mysqli_enable_reads_from_master($link);
check('reads from master: SELECT goes to the master', $routed('SELECT @@server_id'), '1');
check('reads from master: explicit slave_query still reaches the replica', $server_id('slave_query'), '2');
mysqli_disable_reads_from_master($link);
check('reads from master off again', $routed('SELECT @@server_id'), '2');
$o = run(fn() => $link->query('SELECT * FROM missing_table'));
check('an error on the replica is reported like any other', $o->warnings,
      ["W: mysqli::query(): (42S02/1146): Table 'vardel_test.missing_table' doesn't exist"]);
check('the link shows the replica\'s error', $link->errno, 1146);

// Every way of running a statement follows the same routing.
$ways = [
    'real_query' => fn(string $sql) => $link->real_query($sql) ? $link->store_result()->fetch_row()[0] : 'failed',
    'execute_query' => fn(string $sql) => $link->execute_query($sql)->fetch_row()[0],
    'prepare' => function (string $sql) use ($link) {
        $stmt = $link->prepare($sql);
        $stmt->execute();
        return $stmt->get_result()->fetch_row()[0];
    },
    'mysqli_query' => fn(string $sql) => mysqli_fetch_row(mysqli_query($link, $sql))[0],
];
foreach ($ways as $name => $way)
    check("parse on: $name SELECT goes to the replica", (int)$way('SELECT @@server_id'), 2);
check('parse on: a prepared write goes to the master', [$link->execute_query('INSERT INTO notes VALUES (?)', [9]),
      $where(fn() => $link->master_query('SELECT COUNT(*) FROM notes WHERE id = 9'))], [true, '1']);

// Inside a transaction everything stays on the master, which alone has its writes.
$in_transaction = [
    'begin_transaction' => [fn() => $link->begin_transaction(), fn() => $link->commit()],
    'autocommit off' => [fn() => $link->autocommit(false), fn() => $link->autocommit(true)],
    'START TRANSACTION' => [fn() => $link->query('START TRANSACTION'), fn() => $link->query('ROLLBACK')],
];
foreach ($in_transaction as $name => [$open, $close]) {
    check("$name opened", $open(), true);
    $link->query('INSERT INTO notes VALUES (100)');
    foreach ($ways as $way_name => $way)
        check("$name: $way_name reads from the master", (int)$way('SELECT @@server_id'), 1);
    check("$name: the transaction sees its own write", $routed('SELECT COUNT(*) FROM notes WHERE id = 100'), '1');
    $link->query('DELETE FROM notes WHERE id = 100');
    check("$name closed", $close(), true);
    check("after $name reads go to the replica again", $routed('SELECT @@server_id'), '2');
}
mysqli_enable_reads_from_master($link);
check('reads from master: prepared SELECT goes to the master', (int)$ways['prepare']('SELECT @@server_id'), 1);
mysqli_disable_reads_from_master($link);

// A probe replaces the slave connections and ends a result streaming from one.
$streaming = $link->query('SELECT 1 UNION SELECT 2', MYSQLI_USE_RESULT);
check('streaming from the replica', $streaming->fetch_row(), ['1']);
check('probe again', $link->rpl_probe(), true);
$o = run(fn() => $streaming->fetch_row());
check('the streaming result has ended', [$o->result, count($o->warnings)], [null, 1]);
unset($streaming);
check('the new replica connection works', $routed('SELECT @@server_id'), '2');

// Settings of the link reach the replica connections too.
check('set_charset on every connection', [$link->set_charset('latin1'), $routed('SELECT @@character_set_client'),
      $where(fn() => $link->master_query('SELECT @@character_set_client'))], [true, 'latin1', 'latin1']);
check('select_db on every connection', [$link->select_db('mysql'), $routed('SELECT DATABASE()'), $link->select_db(setting('DB')),
      $routed('SELECT DATABASE()')], [true, 'mysql', true, setting('DB')]);
check('change_user on every connection', [$link->change_user(setting('USER'), setting('PASSWORD'), 'mysql'),
      $routed('SELECT DATABASE()'), $where(fn() => $link->master_query('SELECT DATABASE()'))], [true, 'mysql', 'mysql']);
$link->select_db(setting('DB'));
check('several statements stay on the master', [$link->multi_query('SELECT @@server_id; SELECT 2'), $link->store_result()->fetch_row()],
      [true, ['1']]);
while ($link->more_results() && $link->next_result());

mysqli_disable_rpl_parse($link);
check('parse off again', $routed('SELECT @@server_id'), '1');

// A link opened on the replica finds no replicas of its own.
$on_replica = connect((int)$replica_port);
check('probe on the replica', $on_replica->rpl_probe(), true);
check('its slave queries stay on it', [$on_replica->slave_query('SELECT @@server_id'), $on_replica->store_result()->fetch_row()],
      [true, ['2']]);

check('drop on the master', $link->master_query('DROP TABLE notes'), true);
check('close', $link->close(), true);
check('closed after close', run(fn() => $link->slave_query('SELECT 1'))->result, null);
done();
