<?php
// SPDX-License-Identifier: MIT
// Shown by demo.sh: a private master and its replica are running; their
// addresses and the test account come in MYSQLI_TEST_* variables.
function setting(string $name): string { return (string)getenv("MYSQLI_TEST_$name"); }

$driver = new mysqli_driver();
echo "mysqli_driver:\n";
foreach (['client_info', 'client_version', 'driver_version', 'embedded', 'reconnect', 'report_mode'] as $name)
    printf("  %-15s %s\n", $name, var_export($driver->$name, true));

$link = new mysqli(setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'), (int)setting('PORT'));
$version = $link->query('SELECT VERSION()')->fetch_row()[0];
echo "\nconnected to the private master, server $version\n";

echo "\ndefault report mode, a query on a missing table:\n";
set_error_handler(function (int $level, string $text) { echo "  warning: $text\n"; return true; });
var_dump($link->query('SELECT * FROM no_such_table'));
restore_error_handler();

echo "\nstrict report mode (mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT)):\n";
mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT);
try {
    $link->query('SELECT * FROM no_such_table');
} catch (mysqli_sql_exception $e) {
    printf("  %s: message \"%s\", sqlstate %s, code %d\n", get_class($e), $e->getMessage(), $e->sqlstate, $e->getCode());
}
mysqli_report(MYSQLI_REPORT_ERROR);

echo "\nreplication:\n";
$deadline = microtime(true) + 30;
while ($link->query('SHOW SLAVE HOSTS')->num_rows == 0 && microtime(true) < $deadline)
    usleep(100000);
// The replica has the test database once it has read it from the master's log.
while (!@mysqli_connect(setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'), (int)setting('REPLICA_PORT'))
       && microtime(true) < $deadline)
    usleep(100000);
printf("  rpl_probe: %s\n", var_export($link->rpl_probe(), true));
foreach (['master_query', 'slave_query'] as $how) {
    $link->$how('SELECT @@server_id, @@port');
    [$id, $port] = $link->store_result()->fetch_row();
    printf("  %-12s answered by server_id %s on port %s\n", $how, $id, $port);
}
foreach (['SELECT 1', 'INSERT INTO t VALUES (1)', 'SHOW TABLES'] as $sql)
    printf("  rpl_query_type(%s) = %d\n", var_export($sql, true), $link->rpl_query_type($sql));

echo "\nrouting with parsing enabled:\n";
$link->enable_rpl_parse();
$ask = fn() => $link->execute_query('SELECT @@server_id')->fetch_column();
printf("  execute_query SELECT answered by server_id %s\n", $ask());
$link->begin_transaction();
printf("  inside a transaction, by server_id %s\n", $ask());
$link->commit();
$link->disable_rpl_parse();

echo "\na prepared statement, with input that would break a built string:\n";
$link->query('CREATE TEMPORARY TABLE people (name VARCHAR(40))');
$insert = $link->prepare('INSERT INTO people VALUES (?)');
$name = "O'Brien\\'; DROP TABLE people; --";
$insert->bind_param('s', $name);
$insert->execute();
foreach ($link->query('SELECT name FROM people') as $row)
    printf("  stored as given: %s\n", $row['name']);
printf("  escaped for SQL: %s\n", $link->real_escape_string($name));

$link->close();
echo "\nlink closed\n";
