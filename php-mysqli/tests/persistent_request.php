<?php
// SPDX-License-Identifier: MIT
// One web request on a persistent link, served by php -S: "?step=leave" leaves
// session state of every kind behind, "?step=look" reports what the next
// request on the same link sees. The settings come from settings.json beside it.
require __DIR__ . '/session_state.php';
$s = json_decode(file_get_contents(__DIR__ . '/settings.json'), true);
$link = mysqli_connect('p:' . $s['host'], $s['user'], $s['password'], $s['db'], (int)$s['port']);
$plain = mysqli_connect($s['host'], $s['user'], $s['password'], $s['db'], (int)$s['port']);
$value = fn(mysqli $l, string $sql) => $l->query($sql)->fetch_row()[0];
$report = ['thread' => $link->thread_id, 'stats' => mysqli_get_links_stats()];
if ($_GET['step'] === 'leave') {
    $plain->query('DROP TABLE IF EXISTS request_rows');
    $plain->query('CREATE TABLE request_rows (id INT PRIMARY KEY) ENGINE=InnoDB');
    leave_session_state($link, 'vardel_request', 'request_rows');
    // The request ends with the transaction open and the link not closed.
} else {
    $report += [
        'secret' => $value($link, 'SELECT @secret'),
        'lock_free' => $value($link, "SELECT IS_FREE_LOCK('vardel_request')"),
        'sql_mode_default' => $value($link, 'SELECT @@session.sql_mode = @@global.sql_mode'),
        'charset' => $value($link, 'SELECT @@character_set_client'),
        'scratch' => $link->query("SHOW TABLES LIKE 'scratch'")->num_rows,
        'rows' => $value($plain, 'SELECT COUNT(*) FROM request_rows'),
        'in_transaction' => $value($link, 'SELECT @@in_transaction'),
    ];
}
header('Content-Type: application/json');
echo json_encode($report);
