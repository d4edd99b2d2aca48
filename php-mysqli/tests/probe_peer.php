<?php
// SPDX-License-Identifier: MIT
// Probing when the master lists a host that asks for the password in the
// clear (the harness registered it): the probe refuses and keeps the old list.
require __DIR__ . '/lib.php';

$link = connect();
check('the listed host is registered', wait_until(fn() => count(rows($link, 'SHOW SLAVE HOSTS')) > 0), true);
$o = run(fn() => $link->rpl_probe());
check('rpl_probe fails quietly', [$o->result, $o->warnings, $o->exception], [false, [], null]);
check('slave queries stay on the master',
      [$link->slave_query('SELECT @@server_id'), $link->store_result()->fetch_row()], [true, ['1']]);
done();
