<?php
// SPDX-License-Identifier: MIT
// The mysqli.* settings, one scenario per run (MYSQLI_TEST_SCENARIO names it;
// the harness starts PHP with the settings the scenario needs).
require __DIR__ . '/lib.php';

function plink(): mysqli|false
{
    return mysqli_connect('p:' . setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'), (int)setting('PORT'));
}

// Whether LOAD DATA LOCAL of a file works on a link.
function loads(mysqli $link, string $file): bool
{
    $link->query('CREATE TEMPORARY TABLE IF NOT EXISTS loaded (line VARCHAR(100))');
    $link->query('DELETE FROM loaded');
    $o = run(fn() => $link->query("LOAD DATA LOCAL INFILE '" . $link->real_escape_string($file) . "' INTO TABLE loaded"));
    return $o->result === true && rows($link, 'SELECT COUNT(*) FROM loaded') === [['1']];
}

$scenario = setting('SCENARIO');
switch ($scenario) {
case 'defaults':
    check('the settings read back', [ini_get('mysqli.default_host'), ini_get('mysqli.default_user'), ini_get('mysqli.default_port'),
          ini_get('mysqli.default_pw') !== ''], [setting('HOST'), setting('USER'), setting('PORT'), true]);
    $link = mysqli_connect();
    check('mysqli_connect() with the defaults', rows($link, 'SELECT CURRENT_USER() LIKE \'' . setting('USER') . '@%\', @@port'), [['1', setting('PORT')]]);
    check('null arguments take them too', (new mysqli(null, null, null, setting('DB')))->query('SELECT DATABASE()')->fetch_row(), [setting('DB')]);
    $init = mysqli_init();
    check('real_connect() with the defaults', $init->real_connect(), true);
    check('port 0 is the default port', mysqli_connect(setting('HOST'), null, null, null, 0) instanceof mysqli, true);
    $o = run(fn() => mysqli_connect(null, 'nobody_here'));
    check('a given user wins over the default', [$o->result, mysqli_connect_errno()], [false, 1045]);
    ini_set('mysqli.default_pw', 'not-the-password');
    $o = run(fn() => mysqli_connect());
    check('changed at run time', [$o->result, mysqli_connect_errno()], [false, 1045]);
    ini_set('mysqli.default_host', 'localhost');
    ini_set('mysqli.default_pw', setting('PASSWORD'));
    ini_set('mysqli.default_socket', setting('SOCKET'));
    check('the default socket', str_contains(mysqli_connect()->host_info, 'socket'), true);
    check('the SYSTEM settings cannot change at run time', ini_set('mysqli.max_links', '5'), false);
    check('their defaults', [ini_get('mysqli.allow_persistent'), ini_get('mysqli.max_persistent'), ini_get('mysqli.max_links'),
          ini_get('mysqli.allow_local_infile'), ini_get('mysqli.rollback_on_cached_plink'), ini_get('mysqli.local_infile_directory')],
          ['1', '-1', '-1', '0', '0', '']);
    break;

case 'limits': // mysqli.max_persistent=1, mysqli.max_links=3
    $one = plink();
    $o = run(fn() => plink());
    check('a second persistent link', [$o->result, $o->warnings], [false, ['W: mysqli_connect(): Too many open persistent links (1)']]);
    $one->close();
    check('the idle one counts too', [run(fn() => mysqli_connect('p:' . setting('HOST'), setting('USER'), setting('PASSWORD'), 'mysql',
          (int)setting('PORT')))->warnings], [['W: mysqli_connect(): Too many open persistent links (1)']]);
    $again = plink();
    check('but can be taken again', $again instanceof mysqli, true);
    $two = connect();
    $three = connect();
    $o = run(fn() => connect());
    check('a fourth link', [$o->exception === null, $o->warnings], [true, ['W: mysqli::__construct(): Too many open links (3)']]);
    check('stats', mysqli_get_links_stats(), ['total' => 3, 'active_plinks' => 1, 'cached_plinks' => 0]);
    $two->close();
    check('one closed, one more may open', connect()->query('SELECT 1')->fetch_row(), ['1']);
    unset($three);
    check('freed ones are uncounted', mysqli_get_links_stats()['total'], 1);
    break;

case 'no_persistent': // mysqli.allow_persistent=0
    $first = plink();
    $thread = $first->thread_id;
    $first->query('SET @left = 1');
    $first->close();
    $second = plink();
    check('"p:" gives a plain link', [$second->thread_id !== $thread, mysqli_get_links_stats(), rows($second, 'SELECT @left')],
          [true, ['total' => 1, 'active_plinks' => 0, 'cached_plinks' => 0], [[null]]]);
    break;

case 'rollback': // mysqli.rollback_on_cached_plink=1
    $plain = connect();
    $plain->query('CREATE TABLE IF NOT EXISTS locked (id INT PRIMARY KEY) ENGINE=InnoDB');
    $plain->query('REPLACE INTO locked VALUES (1)');
    $plain->query('SET SESSION innodb_lock_wait_timeout = 1');
    $p = plink();
    $p->begin_transaction();
    $p->query('UPDATE locked SET id = 2 WHERE id = 1');
    $p->close();
    check('the idle link holds no lock', $plain->query('UPDATE locked SET id = 1 WHERE id = 1'), true);
    check('its change was rolled back', rows($plain, 'SELECT id FROM locked'), [['1']]);
    $plain->query('DROP TABLE locked');
    break;

case 'no_local_infile':
case 'local_infile':
case 'local_infile_directory':
    $dir = setting('INFILE_DIR');
    $inside = "$dir/allowed/data.txt";
    $outside = "$dir/outside.txt";
    $escape = "$dir/allowed/escape.txt";
    $want = [
        'no_local_infile' => [false, false, false],
        'local_infile' => [true, true, true],
        'local_infile_directory' => [true, false, false],
    ][$scenario];
    $link = connect();
    check("$scenario: inside, outside, a link inside to outside", [loads($link, $inside), loads($link, $outside), loads($link, $escape)], $want);
    $explicit = mysqli_init();
    $explicit->options(MYSQLI_OPT_LOCAL_INFILE, 1);
    $explicit->real_connect(setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'), (int)setting('PORT'));
    check("$scenario: the option still allows any file", loads($explicit, $outside), true);
    if ($scenario == 'local_infile_directory') {
        $o = run(fn() => $link->query("LOAD DATA LOCAL INFILE '$outside' INTO TABLE loaded"));
        check('the refusal says why', [$o->result, str_contains($link->error, 'not within mysqli.local_infile_directory')], [false, true]);
    }
    break;

default:
    check("known scenario $scenario", false, true);
}

done();
