<?php
// SPDX-License-Identifier: MIT
// Asynchronous queries: query() with MYSQLI_ASYNC, mysqli_poll() over several
// links and reap_async_query(), their errors, and the routing they follow.
require __DIR__ . '/lib.php';

// Two links, two slow queries, one poll loop: the whole wait is about one
// query's, not the sum of both.
$links = [connect(), connect()];
$started = microtime(true);
foreach ($links as $n => $link)
    check("sent $n", $link->query("SELECT SLEEP(2), $n AS n", MYSQLI_ASYNC), true);
$answers = [];
$rounds = 0;
while (count($answers) < 2 && $rounds++ < 100) {
    $read = $error = $reject = [];
    foreach ($links as $n => $link)
        if (!isset($answers[$n]))
            $read[$n] = $link;
    $ready = mysqli_poll($read, $error, $reject, 5);
    foreach ($read as $n => $link)
        $answers[$n] = $link->reap_async_query()->fetch_row();
}
$elapsed = microtime(true) - $started;
ksort($answers);
check('both answers', $answers, [['0', '0'], ['0', '1']]);
check('the two queries ran at the same time', [$elapsed >= 1.9, $elapsed < 3.5], [true, true]);
echo "# two 2-second queries took ", round($elapsed, 2), " s\n";

// poll before the answer is there, and links with nothing to wait for.
[$a, $b] = $links;
$a->query('SELECT SLEEP(0.5)', MYSQLI_ASYNC);
$read = [$a, 'idle' => $b];
$error = [];
$reject = ['old entry'];
check('nothing ready yet', [mysqli_poll($read, $error, $reject, 0, 1000), $read, $reject], [0, [], ['idle' => $b]]);
$read = [$a];
check('ready later', [mysqli::poll($read, $error, $reject, 3), count($read), $reject], [1, 1, []]);
check('reaped', $a->reap_async_query()->fetch_row(), ['0']);
check('nothing left to reap', $a->reap_async_query(), false);
$read = [$a];
$o = run(function () use (&$read, &$error, &$reject) { return mysqli_poll($read, $error, $reject, 0); });
check('no link to wait on', [$o->result, $o->warnings, $reject], [false, ['W: mysqli_poll(): All arrays passed are clear'], [$a]]);
$read = [];
$o = run(function () use (&$read, &$error, &$reject) { return mysqli_poll($read, $error, $reject, 0); });
check('no link at all', [$o->result, $o->warnings, $reject], [false, ['W: mysqli_poll(): No stream arrays were passed'], []]);

// Statements without results, errors, streamed results.
$a->query('CREATE TEMPORARY TABLE t (id INT)');
check('async insert', [$a->query('INSERT INTO t VALUES (1), (2)', MYSQLI_ASYNC), mysqli_reap_async_query($a), $a->affected_rows],
      [true, true, 2]);
$a->query('SELEC 1', MYSQLI_ASYNC);
$o = run(fn() => $a->reap_async_query());
check('a failed async query reports on reap', [$o->result, $a->errno, count($o->warnings)], [false, 1064, 1]);
check('streamed', [$a->query('SELECT id FROM t ORDER BY id', MYSQLI_ASYNC | MYSQLI_USE_RESULT), ($r = $a->reap_async_query())->type,
      $r->fetch_all()], [true, MYSQLI_USE_RESULT, [['1'], ['2']]]);
mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT);
$a->query('SELECT * FROM missing_table', MYSQLI_ASYNC);
check('thrown on reap in strict mode', sql_exception(run(fn() => $a->reap_async_query())),
      ['mysqli_sql_exception', "Table 'vardel_test.missing_table' doesn't exist", '42S02', 1146]);
mysqli_report(MYSQLI_REPORT_OFF);
$a->query('SELECT SLEEP(0.1)', MYSQLI_ASYNC);
check('a new query reads the unread answer first', rows($a, 'SELECT 5'), [['5']]);

$bad = [
    'negative seconds' => [fn() => mysqli_poll($read, $error, $reject, -1), 'ValueError: mysqli_poll(): Argument #4 ($seconds) must be greater than or equal to 0'],
    'negative microseconds' => [fn() => mysqli_poll($read, $error, $reject, 0, -1), 'ValueError: mysqli_poll(): Argument #5 ($microseconds) must be greater than or equal to 0'],
    'no arrays' => [fn() => mysqli_poll($null1, $null2, $reject, 0), 'ValueError: No stream arrays were passed'],
    'not a link' => [function () { $x = [new stdClass()]; $e = []; $r = []; return mysqli_poll($x, $e, $r, 0); },
                     'TypeError: mysqli_poll(): every element of the arrays must be a mysqli object, stdClass given'],
    'bad mode' => [fn() => $a->query('SELECT 1', MYSQLI_ASYNC | 4), 'ValueError: mysqli::query(): Argument #2 ($result_mode) must be either MYSQLI_USE_RESULT, or MYSQLI_STORE_RESULT with MYSQLI_ASYNC as an optional bitmask flag'],
];
foreach ($bad as $name => [$call, $want]) {
    $o = run($call);
    check($name, $o->exception ? get_class($o->exception) . ': ' . $o->exception->getMessage() : null, $want);
}
$closed = connect();
$closed->query('SELECT SLEEP(0.1)', MYSQLI_ASYNC);
$closed->close();
$read = [$closed, $b];
$b->query('SELECT 1', MYSQLI_ASYNC);
check('a closed link is rejected', [mysqli_poll($read, $error, $reject, 2), $reject, $b->reap_async_query()->fetch_row()], [1, [$closed], ['1']]);

// A link whose only reference is in the arrays goes when poll() replaces
// them; its destructor, PHP code, runs once poll() is done with the links.
class noisy_link extends mysqli
{
    public function __destruct()
    {
        $GLOBALS['destroyed'][] = $this->thread_id;
        $GLOBALS['read'] = 'changed by a destructor';
    }
}
$destroyed = [];
$noisy = new noisy_link(setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'), (int)setting('PORT'));
$noisy_thread = $noisy->thread_id;
$noisy->query('SELECT 1', MYSQLI_ASYNC);
$read = [$noisy, connect()];
unset($noisy);
$error = [];
$reject = [];
$ready = mysqli_poll($read, $error, $reject, 5);
check('a destructor during poll', [$ready, is_array($read) ? count($read) : $read, count($reject)], [1, 1, 1]);
$read[0]->reap_async_query();
unset($read, $reject);
check('it ran afterwards', $destroyed, [$noisy_thread]);

// The routing of an asynchronous query is that of query().
$replicated = connect();
check('the replica registered', wait_until(fn() => count(rows($replicated, 'SHOW SLAVE HOSTS')) > 0), true);
check('and has the database', wait_until(fn() => run(fn() => connect((int)setting('REPLICA_PORT')))->warnings === []), true);
$where = function (mysqli $link, string $sql) {
    $link->query($sql, MYSQLI_ASYNC);
    $read = [$link];
    $error = $reject = [];
    mysqli_poll($read, $error, $reject, 10);
    return $link->reap_async_query()->fetch_row()[0];
};
$replicated->rpl_probe();
check('parse off: to the master', $where($replicated, 'SELECT @@server_id'), '1');
$replicated->enable_rpl_parse();
check('parse on: a read to the replica', $where($replicated, 'SELECT @@server_id'), '2');
$replicated->begin_transaction();
check('inside a transaction: to the master', $where($replicated, 'SELECT @@server_id'), '1');
$replicated->commit();
check('after it: to the replica again', $where($replicated, 'SELECT @@server_id'), '2');
$replicated->enable_reads_from_master();
check('reads from the master', $where($replicated, 'SELECT @@server_id'), '1');

// A persistent link follows the same rules, and a new user starts at the defaults.
$plink = mysqli_connect('p:' . setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'), (int)setting('PORT'));
$plink->rpl_probe();
$plink->enable_rpl_parse();
check('persistent: a read to the replica', $plink->query('SELECT @@server_id')->fetch_row()[0], '2');
$plink->autocommit(false);
check('persistent, autocommit off: to the master', $plink->query('SELECT @@server_id')->fetch_row()[0], '1');
$statement = $plink->prepare('SELECT @@server_id');
$statement->execute();
check('a statement in the transaction: on the master', $statement->get_result()->fetch_row()[0], 1);
$plink->close();
$again = mysqli_connect('p:' . setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'), (int)setting('PORT'));
check('the next user of the link starts with parsing off', [$again->rpl_parse_enabled(), $again->query('SELECT @@server_id, @@autocommit')->fetch_row()],
      [0, ['1', '1']]);
$again->enable_rpl_parse();
check('and no slaves until it probes', $again->query('SELECT @@server_id')->fetch_row()[0], '1');

done();
