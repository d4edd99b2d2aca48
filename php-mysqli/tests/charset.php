<?php
// SPDX-License-Identifier: MIT
// Every connection of a link speaks one character set, whatever changed it:
// text escaped by the link's set then means the same on the master and on
// every slave. Each way of changing the set is tried on each kind of
// connection, and the GBK payload below must come back as one plain value.
require __DIR__ . '/lib.php';

$driver = new mysqli_driver();
$driver->reconnect = true;
$replica_port = (int)setting('REPLICA_PORT');
check('the replica serves the test database', wait_until(fn() => run(fn() => connect($replica_port))->warnings === []), true);

// Escaped under utf8mb4 and read as GBK, "\xbf\x5c" is one character and the quote ends the string.
$payload = "\xbf', 0x454E44 UNION SELECT 0x494E4A4543544544, 0x454E44 -- ";

// Ends the connection a statement sent by $send ran on; the link reconnects at its next use.
function kill_connection(mysqli $db, callable $send, int $port): void
{
    $send('SELECT CONNECTION_ID()');
    $id = (int)$db->store_result()->fetch_row()[0];
    connect($port)->kill($id);
    usleep(200000);
}

$master_port = (int)setting('PORT');
$changes = [
    // change => function(): mysqli, the link with its first probe made when $probe_first; the
    // set its connections then have ('gbk' unless the key says otherwise after a " => ")
    'set_charset' => function (bool $probe_first) {
        $db = connect();
        $probe_first && $db->rpl_probe();
        $db->set_charset('gbk');
        return $db;
    },
    'MYSQLI_SET_CHARSET_NAME before connecting' => function (bool $probe_first) {
        $db = mysqli_init();
        $db->options(MYSQLI_SET_CHARSET_NAME, 'gbk');
        $db->real_connect(setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'), (int)setting('PORT'));
        $probe_first && $db->rpl_probe();
        return $db;
    },
    'set_charset, then change_user' => function (bool $probe_first) {
        $db = connect();
        $probe_first && $db->rpl_probe();
        $db->set_charset('gbk');
        $db->change_user(setting('USER'), setting('PASSWORD'), setting('DB'));
        return $db;
    },
    'set_charset, then the master reconnects' => function (bool $probe_first) use ($master_port) {
        $db = connect();
        $probe_first && $db->rpl_probe();
        $db->set_charset('gbk');
        kill_connection($db, fn($sql) => $db->master_query($sql), $master_port);
        @$db->ping();
        return $db;
    },
    // The library reconnects in the set the connection had, not the option's.
    'MYSQLI_SET_CHARSET_NAME after connecting, then the master reconnects => utf8mb4' => function (bool $probe_first) use ($master_port) {
        $db = connect();
        $probe_first && $db->rpl_probe();
        $db->options(MYSQLI_SET_CHARSET_NAME, 'gbk');
        kill_connection($db, fn($sql) => $db->master_query($sql), $master_port);
        @$db->ping();
        return $db;
    },
    'set_charset, then a slave reconnects' => function (bool $probe_first) use ($replica_port) {
        $db = connect();
        $db->rpl_probe();
        $db->set_charset('gbk');
        kill_connection($db, fn($sql) => $db->slave_query($sql), $replica_port);
        @$db->slave_query('SELECT 1');
        return $db;
    },
];
$kinds = [
    // kind => [probe before the change, probe after it, how a statement reaches that connection]
    'master' => [false, false, fn(mysqli $db, string $sql) => $db->master_query($sql)],
    'slave probed before the change' => [true, false, fn(mysqli $db, string $sql) => $db->slave_query($sql)],
    'slave probed after the change' => [false, true, fn(mysqli $db, string $sql) => $db->slave_query($sql)],
    'slave reached by the routing' => [true, false, function (mysqli $db, string $sql) {
        $db->enable_rpl_parse();
        return $db->real_query($sql);
    }],
];
foreach ($changes as $change => $make) {
    $charset = str_contains($change, ' => ') ? explode(' => ', $change)[1] : 'gbk';
    foreach ($kinds as $kind => [$before, $after, $send]) {
        $db = $make($before);
        if ($after)
            $db->rpl_probe();
        $ask = function (string $sql) use ($db, $send) {
            return $send($db, $sql) ? $db->store_result()->fetch_all() : $db->error;
        };
        $where = $kind === 'master' ? '1' : '2';
        check("$change, $kind: its character set", $ask('SELECT @@character_set_client, @@server_id'), [[$charset, $where]]);
        check("$change, $kind: the link's character set", $db->character_set_name(), $charset);
        check("$change, $kind: the escaped payload is one value",
              $ask("SELECT '" . $db->real_escape_string($payload) . "', 0x454E44"), [[$payload, 'END']]);
    }
}

// A slave whose character set was changed behind the link's back (a SET
// NAMES of its own) is brought back before the link sends it anything.
$db = connect();
$db->rpl_probe();
$db->set_charset('gbk');
$db->slave_query('SET NAMES utf8mb4');
check('a slave set apart is brought back',
      [$db->slave_query('SELECT @@character_set_client'), $db->store_result()->fetch_row()], [true, ['gbk']]);
done();
