<?php
// SPDX-License-Identifier: MIT
// The link object's interface: connecting in every form, connection errors,
// link properties, text-protocol statements, options and transactions.
require __DIR__ . '/lib.php';

$host = setting('HOST');
$user = setting('USER');
$password = setting('PASSWORD');
$db = setting('DB');
$port = (int)setting('PORT');
$socket = setting('SOCKET');
$link = connect();
$one = fn(mysqli $l, string $sql) => $l->query($sql)->fetch_row()[0];

// Every way of connecting gives a usable link.
$connects = [
    'new mysqli' => fn() => new mysqli($host, $user, $password, $db, $port),
    'mysqli_connect' => fn() => mysqli_connect($host, $user, $password, $db, $port),
    'socket' => fn() => new mysqli(null, $user, $password, $db, null, $socket),
    'init + real_connect' => function () use ($host, $user, $password, $db, $port) {
        $l = mysqli_init();
        return $l->real_connect($host, $user, $password, $db, $port) ? $l : null;
    },
    'mysqli_real_connect' => function () use ($host, $user, $password, $db, $port) {
        $l = mysqli_init();
        return mysqli_real_connect($l, $host, $user, $password, $db, $port, null, 0) ? $l : null;
    },
    'subclass calling init()' => function () use ($host, $user, $password, $db, $port) {
        $l = new class extends mysqli { public function __construct() { parent::init(); } };
        return $l->real_connect($host, $user, $password, $db, $port) ? $l : null;
    },
];
foreach ($connects as $name => $make) {
    $o = run($make);
    $ok = $o->result instanceof mysqli ? $one($o->result, 'SELECT DATABASE()') : null;
    check("connect: $name", [$ok, $o->warnings, mysqli_connect_errno(), mysqli_connect_error()], [$db, [], 0, null]);
}

// Connection failures: reported in every report mode, never with the password.
$secret = 'not-the-password-123';
$denied = "Access denied for user '$user'@'$host' (using password: YES)";
foreach ([MYSQLI_REPORT_OFF, MYSQLI_REPORT_ERROR] as $mode) {
    mysqli_report($mode);
    $o = run(fn() => new mysqli($host, $user, $secret, $db, $port));
    check("failed connect warns in mode $mode", $o->warnings, ["W: mysqli::__construct(): (28000/1045): $denied"]);
    check('connect error of the failed link', [$o->result->connect_errno, $o->result->connect_error, mysqli_connect_errno()],
          [1045, $denied, 1045]);
    check('error of the failed link', [$o->result->errno, $o->result->sqlstate], [1045, '28000']);
    $o = run(fn() => mysqli_connect($host, $user, $secret, $db, $port));
    check("mysqli_connect failure in mode $mode", [$o->result, count($o->warnings)], [false, 1]);
    $o = run(fn() => mysqli_real_connect(mysqli_init(), $host, $user, $secret, $db, $port));
    check("mysqli_real_connect failure in mode $mode", [$o->result, count($o->warnings)], [false, 1]);
}
mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT);
$o = run(fn() => new mysqli($host, $user, $secret, $db, $port));
check('failed connect throws in strict mode', sql_exception($o), ['mysqli_sql_exception', $denied, '28000', 1045]);
$trace = $o->exception->getTrace()[0];
check('the password argument is hidden in the trace', [$trace['function'], $trace['args'][2] instanceof SensitiveParameterValue],
      ['__construct', true]);
check('nor is it in the trace text', str_contains($o->exception->getTraceAsString() . $o->exception, $secret), false);
$o = run(fn() => (new mysqli())->real_connect($host, $user, $secret));
check('real_connect hides it too', [$o->exception instanceof mysqli_sql_exception,
      $o->exception->getTrace()[0]['args'][2] instanceof SensitiveParameterValue], [true, true]);
$o = run(fn() => new mysqli('127.0.0.1', $user, $password, $db, 1));
check('unreachable server', [get_class($o->exception), $o->exception->getCode()], ['mysqli_sql_exception', 2002]);
mysqli_report(MYSQLI_REPORT_ERROR);
check('a later success clears the connect error', [connect()->connect_errno, mysqli_connect_error()], [0, null]);
$o = run(fn() => new mysqli($host, $user, $password, $db, 70000));
check('port out of range', [get_class($o->exception), $o->exception->getMessage()],
      ['ValueError', 'mysqli::__construct(): Argument #5 ($port) must be between 0 and 65535']);

// Link properties and their functions.
$props = [
    'server_info' => [$one($link, 'SELECT VERSION()'), mysqli_get_server_info($link)],
    'thread_id' => [(int)$one($link, 'SELECT CONNECTION_ID()'), mysqli_thread_id($link)],
    'protocol_version' => [10, mysqli_get_proto_info($link)],
    'host_info' => ["$host via TCP/IP", mysqli_get_host_info($link)],
    'client_info' => [mysqli_get_client_info(), mysqli_get_client_info($link)],
    'client_version' => [mysqli_get_client_version(), mysqli_get_client_version()],
];
foreach ($props as $name => [$want, $function_form]) {
    check("property $name", [$link->$name, $function_form], [$want, $want]);
}
[$major, $minor] = explode('.', $link->server_info);
check('server_version', $link->server_version, (int)$major * 10000 + (int)$minor * 100 + (int)explode('-', explode('.', $link->server_info)[2])[0]);
check('ping and stat', [$link->ping(), str_starts_with($link->stat(), 'Uptime: ')], [true, true]);
check('character set', [$link->set_charset('latin1'), $link->character_set_name(), $one($link, 'SELECT @@character_set_client'),
      $link->get_charset()->charset], [true, 'latin1', 'latin1', 'latin1']);
check('back to utf8mb4', [mysqli_set_charset($link, 'utf8mb4'), mysqli_character_set_name($link)], [true, 'utf8mb4']);
$o = run(fn() => $link->set_charset('no-such-set'));
check('unknown character set', [$o->result, count($o->warnings), $link->character_set_name()], [false, 1, 'utf8mb4']);
check('select_db', [$link->select_db('mysql'), $one($link, 'SELECT DATABASE()'), mysqli_select_db($link, $db)], [true, 'mysql', true]);
$o = run(fn() => $link->select_db('no_such_db'));
check('select_db failure', [$o->result, $o->warnings, $link->errno], [false, ["W: mysqli::select_db(): (42000/1049): Unknown database 'no_such_db'"], 1049]);
$victim = connect();
check('kill another connection', $link->kill($victim->thread_id), true);
$o = run(fn() => $victim->query('SELECT 1'));
check('the killed link fails', [$o->result, in_array($victim->errno, [2006, 2013, 1927], true)], [false, true]);
$o = run(fn() => $link->kill(0));
check('kill 0', get_class($o->exception), 'ValueError');
check('change_user', [$link->change_user($user, $password, 'mysql'), $one($link, 'SELECT DATABASE()'), $link->select_db($db)], [true, 'mysql', true]);

// Statements over the text protocol.
$link->query('DROP TABLE IF EXISTS things');
$link->query('CREATE TABLE things (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(20) UNIQUE, n TINYINT)');
check('insert', [$link->query("INSERT INTO things (name, n) VALUES ('a', 1), ('b', 2), ('c', 3)"), $link->affected_rows,
      $link->insert_id, $link->info, $link->field_count, mysqli_affected_rows($link), mysqli_insert_id($link), mysqli_info($link)],
      [true, 3, 1, 'Records: 3  Duplicates: 0  Warnings: 0', 0, 3, 1, 'Records: 3  Duplicates: 0  Warnings: 0']);
check('update', [$link->query("UPDATE things SET n = n + 1 WHERE n > 1"), $link->affected_rows, $link->info],
      [true, 2, 'Rows matched: 2  Changed: 2  Warnings: 0']);
check('select', [$link->query('SELECT * FROM things')->num_rows, $link->field_count, mysqli_field_count($link), $link->affected_rows], [3, 3, 3, 3]);
check('real_query + store_result', [$link->real_query('SELECT name FROM things ORDER BY id'), $link->store_result()->fetch_all()],
      [true, [['a'], ['b'], ['c']]]);
check('real_query + use_result', [mysqli_real_query($link, 'SELECT name FROM things ORDER BY id DESC'), mysqli_use_result($link)->fetch_all()],
      [true, [['c'], ['b'], ['a']]]);
$streamed = $link->query('SELECT id FROM things ORDER BY id', MYSQLI_USE_RESULT);
check('unbuffered query', [$streamed->type, $streamed->fetch_row(), $streamed->fetch_row()], [MYSQLI_USE_RESULT, ['1'], ['2']]);
$o = run(fn() => $link->query('SELECT 1'));
check('a query while rows are streaming', [$o->result, $link->errno, count($o->warnings)], [false, 2014, 1]);
$streamed->free();
check('after the streaming result is freed', $one($link, 'SELECT 7'), '7');
$o = run(fn() => $link->query("INSERT INTO things (name, n) VALUES ('a', 9)"));
check('failed statement', [$o->result, $o->warnings, $link->errno, $link->sqlstate, $link->error_list, mysqli_errno($link), mysqli_sqlstate($link)],
      [false, ["W: mysqli::query(): (23000/1062): Duplicate entry 'a' for key 'name'"], 1062, '23000',
       [['errno' => 1062, 'sqlstate' => '23000', 'error' => "Duplicate entry 'a' for key 'name'"]], 1062, '23000']);
check('the next statement clears the error', [$link->query('SELECT 1') instanceof mysqli_result, $link->errno, $link->error, $link->error_list],
      [true, 0, '', []]);
$bad_calls = [
    'empty query' => [fn() => $link->query(''), 'ValueError', 'mysqli::query(): Argument #1 ($query) cannot be empty'],
    'bad result mode' => [fn() => mysqli_query($link, 'SELECT 1', 5), 'ValueError',
                          'mysqli_query(): Argument #3 ($result_mode) must be either MYSQLI_USE_RESULT, or MYSQLI_STORE_RESULT with MYSQLI_ASYNC as an optional bitmask flag'],
    'execute_query with too few values' => [fn() => mysqli_execute_query($link, 'SELECT ?', []), 'ValueError',
                          'mysqli_execute_query(): Argument #3 ($params) must consist of exactly 1 elements, 0 present'],
    'bad option value type' => [fn() => $link->query([]), 'TypeError', 'mysqli::query(): Argument #1 ($query) must be of type string, array given'],
];
foreach ($bad_calls as $name => [$call, $class, $message]) {
    $o = run($call);
    check($name, [get_class($o->exception), $o->exception->getMessage()], [$class, $message]);
}
$link->query("INSERT IGNORE INTO things (name, n) VALUES ('d', 300)");
check('warning_count', [$link->warning_count, mysqli_warning_count($link)], [1, 1]);
$w = $link->get_warnings();
check('get_warnings', [get_class($w), $w->errno, $w->sqlstate, $w->message, $w->next()],
      ['mysqli_warning', 1264, 'HY000', "Out of range value for column 'n' at row 1", false]);
$link->query("SELECT CAST('x' AS INT), CAST('y' AS INT)");
$w = mysqli_get_warnings($link);
check('two warnings', [$w->message, $w->next(), $w->message, $w->next()],
      ["Truncated incorrect INTEGER value: 'x'", true, "Truncated incorrect INTEGER value: 'y'", false]);
check('no warnings', [$link->query('SELECT 1') instanceof mysqli_result, $link->get_warnings()], [true, false]);

// Several statements only through multi_query.
check('multi_query', $link->multi_query("SELECT 1; UPDATE things SET n = 0 WHERE name = 'a'; SELECT 'x', 'y'"), true);
$seen = [];
do {
    $r = $link->store_result();
    $seen[] = $r ? $r->fetch_all() : $link->affected_rows;
} while ($link->more_results() && $link->next_result());
check('its results in turn', [$seen, $link->more_results(), $link->next_result()], [[[['1']], 1, [['x', 'y']]], false, false]);
$o = run(fn() => $link->query("SELECT 1; DELETE FROM things"));
check('query() runs one statement only, also after multi_query', [$o->result, $link->errno, $one($link, 'SELECT COUNT(*) FROM things')],
      [false, 1064, '4']);
check('multi_query with unread results, then query', [mysqli_multi_query($link, 'SELECT 1; SELECT 2'), $one($link, 'SELECT 3')], [true, '3']);
check('multi_query with a failing second statement', [$link->multi_query('SELECT 1; SELECT * FROM nowhere'),
      $link->store_result()->fetch_row(), $link->more_results(), run(fn() => $link->next_result())->result, $link->errno],
      [true, ['1'], true, false, 1146]);

// Options, set before connecting.
$l = mysqli_init();
check('options', [$l->options(MYSQLI_INIT_COMMAND, 'SET @greeting = 42'), $l->options(MYSQLI_OPT_CONNECT_TIMEOUT, 5),
      mysqli_options($l, MYSQLI_OPT_INT_AND_FLOAT_NATIVE, 1), $l->set_opt(MYSQLI_OPT_READ_TIMEOUT, 30), $l->options(9999, 1)],
      [true, true, true, true, false]);
$l->real_connect($host, $user, $password, $db, $port);
check('init command ran, native numbers', $l->query('SELECT @greeting, 1.5e0, 2.5, NULL, id FROM things LIMIT 1')->fetch_row(), [42, 1.5, '2.5', null, 1]);

// TLS to the server, checked against our CA.
$tls_link = function (?string $ca, int $flags) use ($host, $user, $password, $db, $port) {
    $l = mysqli_init();
    $l->ssl_set(null, null, $ca, null, null);
    $o = run(fn() => $l->real_connect($host, $user, $password, $db, $port, null, $flags));
    return $o->result ? $l->query("SHOW SESSION STATUS LIKE 'Ssl_version'")->fetch_row()[1] : $o->warnings;
};
check('TLS with a verified server certificate', str_starts_with($tls_link(setting('SSL_CA'), MYSQLI_CLIENT_SSL | MYSQLI_CLIENT_SSL_VERIFY_SERVER_CERT), 'TLSv1'), true);
check('TLS with verification turned off', str_starts_with($tls_link(null, MYSQLI_CLIENT_SSL | MYSQLI_CLIENT_SSL_DONT_VERIFY_SERVER_CERT), 'TLSv1'), true);
$refused = $tls_link(setting('SSL_OTHER_CA'), MYSQLI_CLIENT_SSL | MYSQLI_CLIENT_SSL_VERIFY_SERVER_CERT);
check('a certificate from another CA is refused', [is_array($refused), str_contains($refused[0] ?? '', '(HY000/2026)')], [true, true]);
check('no TLS unless asked', $one($link, "SHOW SESSION STATUS LIKE 'Ssl_version'") , 'Ssl_version');
check('the plain link has no TLS version', $link->query("SHOW SESSION STATUS LIKE 'Ssl_version'")->fetch_row()[1], '');

// LOAD DATA LOCAL reads a client file only when the user turns it on.
$file = tempnam(sys_get_temp_dir(), 'vardel-infile-');
file_put_contents($file, "e\t5\nf\t6\n");
$load = "LOAD DATA LOCAL INFILE '" . $link->real_escape_string($file) . "' INTO TABLE things (name, n)";
$o = run(fn() => $link->query($load));
check('local infile is off', [$o->result, in_array($link->errno, [1148, 2068, 4166], true)], [false, true]);
$l = mysqli_init();
$l->options(MYSQLI_OPT_LOCAL_INFILE, 1);
$l->real_connect($host, $user, $password, $db, $port);
check('local infile when turned on', [$l->query($load), $l->affected_rows], [true, 2]);
unlink($file);

// Transactions.
$count = fn() => (int)$one(connect(), 'SELECT COUNT(*) FROM things');
$before = $count();
check('autocommit off', [$link->autocommit(false), $one($link, 'SELECT @@autocommit')], [true, '0']);
$link->query("INSERT INTO things (name) VALUES ('t1')");
check('uncommitted row unseen elsewhere', $count(), $before);
check('rollback', [$link->rollback(), $count(), $one($link, 'SELECT COUNT(*) FROM things')], [true, $before, (string)$before]);
$link->query("INSERT INTO things (name) VALUES ('t2')");
check('commit', [mysqli_commit($link), $count()], [true, $before + 1]);
check('autocommit on', [mysqli_autocommit($link, true), $one($link, 'SELECT @@autocommit')], [true, '1']);
check('begin_transaction', [$link->begin_transaction(), $link->query("INSERT INTO things (name) VALUES ('t3')"),
      $link->savepoint('before_t4'), $link->query("INSERT INTO things (name) VALUES ('t4')"), $link->release_savepoint('before_t4'),
      $link->rollback(MYSQLI_TRANS_COR_AND_NO_CHAIN, 'undo'), $count()], [true, true, true, true, true, true, $before + 1]);
check('read-only transaction', [mysqli_begin_transaction($link, MYSQLI_TRANS_START_READ_ONLY | MYSQLI_TRANS_START_WITH_CONSISTENT_SNAPSHOT),
      run(fn() => $link->query("INSERT INTO things (name) VALUES ('t5')"))->result, $link->errno, $link->commit()], [true, false, 1792, true]);
check('commit and chain', [$link->begin_transaction(MYSQLI_TRANS_START_READ_WRITE, 'chained'), $link->commit(MYSQLI_TRANS_COR_AND_CHAIN),
      $link->query("INSERT INTO things (name) VALUES ('t6')"), $link->rollback(), $count()], [true, true, true, true, $before + 1]);
$names = [
    'begin_transaction' => fn() => $link->begin_transaction(0, 'x*/ DROP TABLE things; /*'),
    'commit' => fn() => $link->commit(0, "a'b"),
    'savepoint' => fn() => $link->savepoint('a`; DROP TABLE things; `'),
    'release_savepoint' => fn() => mysqli_release_savepoint($link, ''),
];
foreach ($names as $name => $call) {
    $o = run($call);
    check("$name refuses a name that is not plain", get_class($o->exception), 'ValueError');
}
check('the table is still there', $count(), $before + 1);

// Report modes for failures of every kind of call.
$failing_calls = [
    'query' => [fn() => $link->query('SELEC 1'), '42000', 1064],
    'real_query' => [fn() => $link->real_query('SELECT * FROM nowhere'), '42S02', 1146],
    'multi_query' => [fn() => $link->multi_query('SELEC 1'), '42000', 1064],
    'select_db' => [fn() => $link->select_db('nowhere'), '42000', 1049],
    'prepare' => [fn() => $link->prepare('SELECT * FROM nowhere'), '42S02', 1146],
    'execute_query' => [fn() => $link->execute_query('SELECT * FROM nowhere WHERE a = ?', [1]), '42S02', 1146],
    'execute_query running' => [fn() => mysqli_execute_query($link, 'INSERT INTO things (name) VALUES (?)', ['a']), '23000', 1062],
    'savepoint release' => [fn() => $link->release_savepoint('never_made'), '42000', 1305],
];
foreach ($failing_calls as $name => [$call, $state, $errno]) {
    mysqli_report(MYSQLI_REPORT_OFF);
    $o = run($call);
    check("$name failure, reports off", [$o->result, $o->warnings, $link->errno], [false, [], $errno]);
    mysqli_report(MYSQLI_REPORT_ERROR);
    $o = run($call);
    check("$name failure warns", [$o->result, count($o->warnings), str_contains($o->warnings[0] ?? '', "($state/$errno)")], [false, 1, true]);
    mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT);
    $o = run($call);
    check("$name failure throws", [get_class($o->exception), $o->exception->sqlstate, $o->exception->getCode(), $o->warnings],
          ['mysqli_sql_exception', $state, $errno, []]);
}
mysqli_report(MYSQLI_REPORT_ERROR);

// A closed link cuts off a result still streaming from it; buffered ones live on.
$l = connect();
$buffered = $l->query('SELECT 1 UNION SELECT 2');
$streaming = $l->query('SELECT 3 UNION SELECT 4', MYSQLI_USE_RESULT);
$l->close();
$o = run(fn() => $streaming->fetch_row());
check('streaming result after close', [$o->result, $o->warnings], [null, ["W: mysqli_result::fetch_row(): Couldn't fetch mysqli_result"]]);
check('buffered result after close', $buffered->fetch_all(), [['1'], ['2']]);
$shown = run(fn() => [print_r($link, true), print_r($l, true)]);
check('print_r shows the properties it can read, quietly', [$shown->warnings, str_contains($shown->result[0], '[thread_id] => '),
      str_contains($shown->result[1], 'thread_id')], [[], true, false]);
$driver = new mysqli_driver();
$driver->report_mode = MYSQLI_REPORT_STRICT;
$shown = run(fn() => var_export($l, true));
$driver->report_mode = MYSQLI_REPORT_ERROR;
check('also when warnings throw', [$shown->warnings, $shown->exception], [[], null]);

$link->query('DROP TABLE things');
done();
