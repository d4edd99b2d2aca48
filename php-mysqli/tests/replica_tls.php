<?php
// SPDX-License-Identifier: MIT
// Slaves are held to the master's TLS settings: one that offers no TLS, or
// whose certificate fails the master's checks, is reported and left out. The
// replicas: one with a certificate for its listed host ("server"), one whose
// certificate names another host ("elsewhere"), one without TLS ("none").
require __DIR__ . '/lib.php';

$ports = array_map('intval', explode(',', setting('REPLICA_PORTS')));
$kinds = array_combine(explode(',', setting('REPLICA_TLS')), $ports);
$link = connect();
check('every replica registered', wait_until(fn() => count(rows($link, 'SHOW SLAVE HOSTS')) == count($ports)), true);
foreach ($ports as $port)
    check("replica $port serves the test database", wait_until(fn() => run(fn() => connect($port))->warnings === []), true);

// A link with the given TLS settings: ssl_set's CA (or none), connect flags, the verify option.
function tls_link(?string $ca, int $flags, ?bool $verify_option = null, ?int $port = null): mysqli
{
    $db = mysqli_init();
    if ($ca !== null)
        $db->ssl_set(null, null, $ca, null, null);
    if ($verify_option !== null)
        $db->options(MYSQLI_OPT_SSL_VERIFY_SERVER_CERT, $verify_option);
    $db->real_connect('127.0.0.1', setting('USER'), setting('PASSWORD'), setting('DB'), $port ?? (int)setting('PORT'), null, $flags);
    return $db;
}

// The kinds of replica a probe made slaves of, and whether their connection is encrypted.
function slaves(mysqli $db): array
{
    global $kinds;
    $seen = [];
    for ($i = 0; $i < 2 * count($kinds); $i++) {
        $db->slave_query("SELECT @@port, VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'SSL_CIPHER'");
        [$port, $cipher] = $db->store_result()->fetch_row();
        $seen[array_search((int)$port, $kinds, true)] = $cipher !== '';
    }
    ksort($seen);
    return $seen;
}

$ca = setting('SSL_CA');
$verify = MYSQLI_CLIENT_SSL | MYSQLI_CLIENT_SSL_VERIFY_SERVER_CERT;
$left_out = fn(string $kind) => "W: mysqli::rpl_probe(): Replica left out, it fails the master's TLS settings: localhost:{$kinds[$kind]}: ";
$settings = [
    // settings => [the link, slaves used (kind => encrypted), kinds left out]
    'CA and verification by flag' => [fn() => tls_link($ca, $verify), ['server' => true], ['elsewhere', 'none']],
    'CA and verification by option' => [fn() => tls_link($ca, MYSQLI_CLIENT_SSL, true), ['server' => true], ['elsewhere', 'none']],
    'CA without verification' => [fn() => tls_link($ca, MYSQLI_CLIENT_SSL),
                                  ['elsewhere' => true, 'server' => true], ['none']],
    'CA alone (ssl_set asks for TLS)' => [fn() => tls_link($ca, 0), ['elsewhere' => true, 'server' => true], ['none']],
    'TLS without a CA' => [fn() => tls_link(null, MYSQLI_CLIENT_SSL), ['elsewhere' => true, 'server' => true], ['none']],
    'verification turned off' => [fn() => tls_link($ca, MYSQLI_CLIENT_SSL | MYSQLI_CLIENT_SSL_DONT_VERIFY_SERVER_CERT),
                                  ['elsewhere' => true, 'server' => true], ['none']],
    'no TLS' => [fn() => tls_link(null, 0), ['elsewhere' => false, 'none' => false, 'server' => false], []],
];
foreach ($settings as $name => [$make, $used, $refused]) {
    $db = $make();
    $encrypted = $db->query("SHOW SESSION STATUS LIKE 'Ssl_cipher'")->fetch_row()[1] !== '';
    check("$name: the master connection", $encrypted, $used !== [] && reset($used));
    $o = run(fn() => $db->rpl_probe());
    check("$name: probe", $o->result, true);
    check("$name: the refused replicas are reported", count($o->warnings), count($refused));
    foreach ($refused as $kind)
        check("$name: $kind reported",
              count(array_filter($o->warnings, fn($w) => str_starts_with($w, $left_out($kind)))), 1);
    check("$name: slaves in use", slaves($db), $used);
    $db->enable_rpl_parse();
    $routed = [];
    for ($i = 0; $i < 4; $i++)
        $routed[] = array_search((int)$db->query('SELECT @@port')->fetch_row()[0], $kinds, true);
    check("$name: reads never reach a refused replica", array_values(array_intersect($routed, $refused)), []);
}

// Reached directly with the same settings, the replica whose certificate
// names another host is refused too: the probe does not accept what the
// link itself would not.
$o = run(fn() => tls_link($ca, $verify, null, $kinds['elsewhere']));
check('the other host\'s certificate, directly', count($o->warnings), 1);
$o = run(fn() => tls_link($ca, $verify, null, $kinds['server']));
check('the good certificate, directly', $o->warnings, []);
done();
