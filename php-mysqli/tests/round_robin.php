<?php
// SPDX-License-Identifier: MIT
// Two replicas: slave-type statements take them in turn, whatever call runs
// them; writes and transactions stay on the master.
require __DIR__ . '/lib.php';

$link = connect();
check('both replicas registered', wait_until(fn() => count(rows($link, 'SHOW SLAVE HOSTS')) == 2), true);
// A replica takes the test database from the master's log a little later.
foreach (explode(',', setting('REPLICA_PORTS')) as $port)
    check("replica $port has the database", wait_until(fn() => run(fn() => connect((int)$port))->warnings === []), true);
check('rpl_probe', $link->rpl_probe(), true);
$link->enable_rpl_parse();
$ids = [];
$calls = [
    fn() => $link->query('SELECT @@server_id')->fetch_column(),
    fn() => $link->execute_query('SELECT @@server_id')->fetch_column(),
    function () use ($link) {
        $stmt = $link->prepare('SELECT @@server_id');
        $stmt->execute();
        return $stmt->get_result()->fetch_column();
    },
    fn() => $link->real_query('SELECT @@server_id') ? $link->store_result()->fetch_column() : null,
];
for ($round = 0; $round < 2; $round++)
    foreach ($calls as $call)
        $ids[] = (int)$call();
check('the slaves in turn', [count(array_unique($ids)), $ids[0] != $ids[1], $ids[0] === $ids[2], $ids[1] === $ids[3],
      array_values(array_unique($ids)) == array_values(array_unique([$ids[0], $ids[1]])), min($ids) >= 2], [2, true, true, true, true, true]);
check('slave_query takes its turn too', array_map(fn() => (int)($link->slave_query('SELECT @@server_id') ? $link->store_result()->fetch_column() : 0),
      [1, 2]) === [$ids[0], $ids[1]], true);
check('a write goes to the master', [$link->query('CREATE TABLE IF NOT EXISTS rr (a INT)'),
      (int)$link->query('SHOW VARIABLES LIKE "server_id"')->fetch_row()[1]], [true, 1]);
$link->begin_transaction();
check('no turns inside a transaction', [(int)$calls[0](), (int)$calls[1](), (int)$calls[2]()], [1, 1, 1]);
$link->rollback();
$link->query('DROP TABLE rr');
done();
