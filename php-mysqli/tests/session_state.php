<?php
// SPDX-License-Identifier: MIT
// Session state of every kind a persistent link must not hand on: a user
// variable, a temporary table, a lock, a session setting, the character set
// and an open transaction that wrote a row into $table.
function leave_session_state(mysqli $link, string $lock, string $table): void
{
    $link->query('SET @secret = 42');
    $link->query('CREATE TEMPORARY TABLE scratch (x INT)');
    $link->query("SELECT GET_LOCK('$lock', 0)");
    $link->query("SET SESSION sql_mode = 'ANSI_QUOTES'");
    $link->set_charset('latin1');
    $link->begin_transaction();
    $link->query("INSERT INTO $table VALUES (2)");
}
