<?php
// SPDX-License-Identifier: MIT
// Persistent links within one request: a link closed goes back to the pool,
// the next "p:" link of the same identity takes it, logged in again and
// reset, so that nothing of the first user's session is left.
require __DIR__ . '/lib.php';
require __DIR__ . '/session_state.php';

function plink(string $password = null, ?string $db = null): mysqli|false
{
    return mysqli_connect('p:' . setting('HOST'), setting('USER'), $password ?? setting('PASSWORD'), $db ?? setting('DB'),
                          (int)setting('PORT'));
}

$plain = connect();
$plain->query('DROP TABLE IF EXISTS kept');
$plain->query('CREATE TABLE kept (id INT PRIMARY KEY) ENGINE=InnoDB');
$plain->query('INSERT INTO kept VALUES (1)');
check('no persistent links yet', mysqli_get_links_stats(), ['total' => 1, 'active_plinks' => 0, 'cached_plinks' => 0]);

$first = plink();
$thread = $first->thread_id;
check('a persistent link is counted', mysqli_get_links_stats(), ['total' => 2, 'active_plinks' => 1, 'cached_plinks' => 0]);
leave_session_state($first, 'vardel_plink', 'kept');
$first->query('SET SESSION wait_timeout = 77');
$first->query('USE mysql');
$first->query('UPDATE vardel_test.kept SET id = 10 WHERE id = 1');
$first->enable_rpl_parse();
$first->close();
check('closed, it waits in the pool', mysqli_get_links_stats(), ['total' => 1, 'active_plinks' => 0, 'cached_plinks' => 1]);

$second = plink();
check('the same connection is taken again', $second->thread_id, $thread);
check('counted once more', mysqli_get_links_stats(), ['total' => 2, 'active_plinks' => 1, 'cached_plinks' => 0]);
check('none of the first session is left', rows($second, "SELECT @secret, IS_FREE_LOCK('vardel_plink'), @@session.sql_mode = @@global.sql_mode,
                                                    @@session.wait_timeout = @@global.wait_timeout, DATABASE(), @@character_set_client"),
      [[null, '1', '1', '1', 'vardel_test', 'utf8mb4']]);
check('charset of the link', $second->character_set_name(), 'utf8mb4');
check('the temporary table is gone', run(fn() => $second->query('SELECT * FROM scratch'))->result, false);
check('the open transaction was rolled back', rows($plain, 'SELECT id FROM kept ORDER BY id'), [['1']]);
check('routing is back to its default', $second->rpl_parse_enabled(), 0);
$plain->query('SET SESSION innodb_lock_wait_timeout = 1');
check('its row locks are free', $plain->query('UPDATE kept SET id = 1 WHERE id = 1'), true);

// The password is checked again: a wrong one gets no pooled connection.
$second->close();
$o = run(fn() => plink('wrong-password'));
check('a wrong password is refused', [$o->result, mysqli_connect_errno(), count($o->warnings)], [false, 1045, 1]);
check('and the pooled connection is not handed out', mysqli_get_links_stats()['cached_plinks'], 0);
$third = plink();
check('a right password gets a new connection', [$third instanceof mysqli, $third->thread_id !== $thread], [true, true]);

// Another identity gets another connection.
$plain->query('CREATE DATABASE IF NOT EXISTS vardel_other');
$third->close();
$other = plink(null, 'vardel_other');
check('another database is another identity', [$other->thread_id !== $thread, rows($other, 'SELECT DATABASE()'),
      mysqli_get_links_stats()['cached_plinks']], [true, [['vardel_other']], 1]);
$other->close();

// An object going away returns it as close() does; a link still owing an
// answer is closed instead, so that no later user waits for it.
$fourth = plink();
$fourth_thread = $fourth->thread_id;
unset($fourth);
check('freed link goes to the pool', mysqli_get_links_stats()['cached_plinks'], 2);
$fifth = plink();
check('and is taken again', $fifth->thread_id, $fourth_thread);
$fifth->query('SELECT SLEEP(0.2)', MYSQLI_ASYNC);
$fifth->close();
check('a link with an answer pending is not kept', mysqli_get_links_stats(), ['total' => 1, 'active_plinks' => 0, 'cached_plinks' => 1]);

// Statements of a link given back cannot reach its next user.
$sixth = plink(null, 'vardel_other');
$stmt = $sixth->prepare('SELECT 1');
$sixth->close();
$seventh = plink(null, 'vardel_other');
$o = run(fn() => $stmt->execute());
check('a statement of the closed link', [$o->result, count($o->warnings)], [false, 1]);
check('the new user is undisturbed', rows($seventh, 'SELECT 2'), [['2']]);

$local = mysqli_connect('p:', setting('USER'), setting('PASSWORD'), setting('DB'), 0, setting('SOCKET'));
check('"p:" alone is the default host', [$local instanceof mysqli, str_contains($local->host_info, 'socket')], [true, true]);
$plain->query('DROP DATABASE vardel_other');
done();
