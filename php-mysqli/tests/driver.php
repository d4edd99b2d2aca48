<?php
// SPDX-License-Identifier: MIT
// The mysqli_driver object: its properties, the reconnect and report_mode
// writes, and the engine's error handling switched by report_mode only.
require __DIR__ . '/lib.php';

// The constructor takes no action: settings stay, the engine's handling too.
mysqli_report(MYSQLI_REPORT_INDEX);
$driver = new mysqli_driver();
check('constructor takes no action', [get_class($driver), $driver->report_mode, $driver->__construct()],
      ['mysqli_driver', MYSQLI_REPORT_INDEX, null]);
check('nor with arguments', [(new mysqli_driver(1, 'x'))->report_mode, run(fn() => fopen('/nonexistent/vardel/file', 'r'))->exception],
      [MYSQLI_REPORT_INDEX, null]);
mysqli_report(MYSQLI_REPORT_ERROR);
check('read-only values',
      [$driver->client_info, $driver->client_version, $driver->driver_version, $driver->embedded],
      ['5.0.51a', 50051, 101009, false]);
check('reconnect is off by default', $driver->reconnect, false);

foreach ([[0, false], [-5, false], [3, true], [1, true], ['7', true], [true, true], [null, false], ['abc', false]] as [$value, $want]) {
    $driver->reconnect = $value;
    check('reconnect = ' . var_export($value, true), $driver->reconnect, $want);
}
check('reconnect is shared by every driver object', (new mysqli_driver())->reconnect, false);

foreach (['client_info', 'client_version', 'driver_version', 'embedded'] as $name) {
    $o = run(function () use ($driver, $name) { $driver->$name = 1; });
    check("$name cannot be written", $o->exception ? [get_class($o->exception), $o->exception->getMessage()] : null,
          ['Error', "Cannot write read-only property mysqli_driver::\$$name"]);
}
check('values unchanged after refused writes', [$driver->client_info, $driver->embedded], ['5.0.51a', false]);
check('isset on handler properties', [isset($driver->report_mode), isset($driver->client_info), isset($driver->nothing)],
      [true, true, false]);
check('var_dump shows the properties', str_contains(print_r($driver, true), '[driver_version] => 101009'), true);

// A warning raised by anything at all shows the engine's error handling.
$warn = fn() => fopen('/nonexistent/vardel/file', 'r');
$engine_throws = function () use ($warn): ?string {
    $o = run($warn);
    return $o->exception ? get_class($o->exception) : null;
};

check('normal handling at start', $engine_throws(), null);
$driver->report_mode = MYSQLI_REPORT_STRICT;
check('report_mode = 2 reads back', $driver->report_mode, 2);
check('report_mode = 2 makes warnings throw Exception', $engine_throws(), 'Exception');
$o = run($warn);
check('the thrown message is the warning text', $o->exception ? $o->exception->getMessage() : null,
      'fopen(/nonexistent/vardel/file): Failed to open stream: No such file or directory');
$driver->report_mode = 0;
check('report_mode = 0 reads back', $driver->report_mode, 0);
check('report_mode = 0 switches back to warnings', $engine_throws(), null);
$driver->report_mode = MYSQLI_REPORT_ALL;
check('report_mode = ALL throws too', [$driver->report_mode, $engine_throws()], [255, 'Exception']);
$driver->report_mode = MYSQLI_REPORT_ERROR | MYSQLI_REPORT_INDEX;
check('report_mode without the strict bit does not', [$driver->report_mode, $engine_throws()], [5, null]);
$driver->report_mode = '2';
check('a numeric string is taken as its number', [$driver->report_mode, $engine_throws()], [2, 'Exception']);
$driver->report_mode = 0;

mysqli_report(MYSQLI_REPORT_STRICT);
check('mysqli_report sets the mode', $driver->report_mode, 2);
check('mysqli_report leaves error handling alone', $engine_throws(), null);
mysqli_report(MYSQLI_REPORT_OFF);
$driver->report_mode = 2;
mysqli_report(MYSQLI_REPORT_OFF);
check('mysqli_report does not switch throwing off either', $engine_throws(), 'Exception');
$driver->report_mode = 0;

// The report mode written through the driver decides how query errors come.
$link = connect();
$driver->report_mode = MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT;
$o = run(fn() => $link->query('SELECT * FROM missing_table'));
check('driver strict mode throws mysqli_sql_exception', sql_exception($o),
      ['mysqli_sql_exception', "Table 'vardel_test.missing_table' doesn't exist", '42S02', 1146]);
$driver->report_mode = MYSQLI_REPORT_ERROR;

// The reconnect setting applies to links opened after it is set.
$killer = connect();
$after_kill = function (bool $reconnect) use ($driver, $killer) {
    $driver->reconnect = $reconnect;
    $victim = connect();
    $id = $victim->query('SELECT CONNECTION_ID()')->fetch_row()[0];
    $killer->query("KILL $id");
    $o = run(fn() => $victim->query('SELECT 7'));
    // Gone (2006) or lost (2013), depending on when the client notices.
    return $o->result instanceof mysqli_result ? $o->result->fetch_row()
        : [$o->result, in_array($victim->errno, [2006, 2013], true)];
};
check('reconnect on: a killed connection comes back', $after_kill(true), ['7']);
check('reconnect off: it stays gone', $after_kill(false), [false, true]);

check('embedded_server_start: none here', $driver->embedded_server_start(), false);
check('embedded_server_end', $driver->embedded_server_end(), null);
check('the functions too', [mysqli_embedded_server_start(), mysqli_embedded_server_end()], [false, null]);

check('report constants', [MYSQLI_REPORT_OFF, MYSQLI_REPORT_ERROR, MYSQLI_REPORT_STRICT, MYSQLI_REPORT_INDEX, MYSQLI_REPORT_ALL],
      [0, 1, 2, 4, 255]);
check('query type constants', [MYSQLI_RPL_MASTER, MYSQLI_RPL_SLAVE, MYSQLI_RPL_ADMIN], [0, 1, 2]);

done();
