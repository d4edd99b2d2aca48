<?php
// SPDX-License-Identifier: MIT
// Hostile input cannot change a statement: escaped by the connection's
// character set, or passed as a statement parameter. Each value is written
// and read back, and the table must still hold exactly the rows written.
require __DIR__ . '/lib.php';

$link = connect();
$values = [
    'quote' => "it's",
    'double quote' => 'say "hi"',
    'backslash at the end' => 'C:\\',
    'backslash before a quote' => "\\'; DROP TABLE h; --",
    'NUL byte' => "a\0b",
    'NUL before a quote' => "\0' OR '1'='1",
    'comment' => "x' -- ",
    'control bytes' => "\x1a\r\n\t",
    'percent and underscore' => '100%_done',
];
// Multibyte sets whose second byte can be a quote or a backslash.
$multibyte = [
    'gbk' => ["\xbf\x27 OR 1=1 -- ", "\xbf\x5c' OR 1=1 -- ", "\xa1\x5c\x27", "\x81\x5c\x5c\x27"],
    'sjis' => ["\x81\x27 OR 1=1 -- ", "\x95\x5c' OR 1=1 -- ", "\x83\x5c\x27", "\x81\x5c\x5c\x27"],
    'big5' => ["\xa4\x5c' OR 1=1 -- ", "\xa5\x5c\x27"],
    'utf8mb4' => ["\xc0\x27 OR 1=1 -- ", "\xe5\x5c' OR 1=1"],
];

function probe(mysqli $link, string $charset, string $label, string $value): void
{
    $link->query('DROP TABLE IF EXISTS h');
    $link->query("CREATE TABLE h (id INT PRIMARY KEY, v VARBINARY(200)) CHARACTER SET $charset");
    $o = run(fn() => $link->query("INSERT INTO h VALUES (1, '" . $link->real_escape_string($value) . "')"));
    check("$charset $label: escaped insert is one statement", [$o->result, $o->warnings], [true, []]);
    $read = $link->query("SELECT COUNT(*), MAX(v) FROM h WHERE v = '" . mysqli_escape_string($link, $value) . "'")->fetch_row();
    check("$charset $label: escaped value reads back byte for byte", $read, ['1', $value]);
    $o = run(fn() => $link->execute_query('INSERT INTO h VALUES (2, ?)', [$value]));
    check("$charset $label: parameter insert", [$o->result, $o->warnings], [true, []]);
    check("$charset $label: parameter reads back byte for byte",
          $link->execute_query('SELECT v FROM h WHERE id = ?', [2])->fetch_column(), $value);
    check("$charset $label: nothing else happened", $link->query('SELECT COUNT(*) FROM h')->fetch_row(), ['2']);
}

foreach ($values as $label => $value)
    probe($link, 'utf8mb4', $label, $value);
foreach ($multibyte as $charset => $cases) {
    check("set_charset $charset", $link->set_charset($charset), true);
    foreach ($cases as $n => $value)
        probe($link, $charset, "sequence $n", $value);
}
$link->set_charset('gbk');
check('escaping follows set_charset: a GBK character ending in a backslash byte stays whole',
      bin2hex($link->real_escape_string("\xbf\x5c")), 'bf5c');
$link->set_charset('latin1');
check('where latin1 escapes that byte', bin2hex($link->real_escape_string("\xbf\x5c")), 'bf5c5c');
$link->set_charset('utf8mb4');

// With NO_BACKSLASH_ESCAPES the server takes backslashes literally; quotes are doubled instead.
$link->query("SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_BACKSLASH_ESCAPES')");
check('escape under NO_BACKSLASH_ESCAPES', $link->real_escape_string("a'b\\"), "a''b\\");
probe($link, 'utf8mb4', 'NO_BACKSLASH_ESCAPES', "\\'; DROP TABLE h; --");

check('the table was never dropped', $link->query("SHOW TABLES LIKE 'h'")->num_rows, 1);
$link->query('DROP TABLE h');
done();
