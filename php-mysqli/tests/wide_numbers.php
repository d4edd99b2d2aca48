<?php
// SPDX-License-Identifier: MIT
// Numbers beyond zend_long come as their decimal text, on both protocols:
// column values, insert ids, lengths. Each case says what 64-bit and what
// 32-bit PHP give; the 32-bit column is the one a 32-bit build checks.
require __DIR__ . '/lib.php';

$bits = PHP_INT_SIZE * 8;
function want(int|string $on_64_bits, int|string $on_32_bits): int|string
{
    return PHP_INT_SIZE == 8 ? $on_64_bits : $on_32_bits;
}

$link = connect();
$link->query('CREATE TEMPORARY TABLE wide (n INT AUTO_INCREMENT PRIMARY KEY, u BIGINT UNSIGNED, i BIGINT, w INT UNSIGNED)');
// column, value, 64-bit PHP, 32-bit PHP
$cases = [
    ['u', '18446744073709551615', '18446744073709551615', '18446744073709551615'],
    ['u', '9223372036854775808', '9223372036854775808', '9223372036854775808'],
    ['u', '9223372036854775807', 9223372036854775807, '9223372036854775807'],
    ['u', '2147483648', 2147483648, '2147483648'],
    ['u', '2147483647', 2147483647, 2147483647],
    ['i', '-9223372036854775808', PHP_INT_SIZE == 8 ? PHP_INT_MIN : 0, '-9223372036854775808'],
    ['i', '-2147483649', -2147483649, '-2147483649'],
    ['i', '-2147483648', -2147483648, PHP_INT_SIZE == 4 ? PHP_INT_MIN : 0],
    ['w', '4294967295', 4294967295, '4294967295'],
    ['w', '0', 0, 0],
];
foreach ($cases as $n => [$column, $value]) {
    $link->query("INSERT INTO wide (n, $column) VALUES (" . ($n + 1) . ", $value)");
}
$native = connect_native();
foreach ($cases as $n => $case) {
    [$column, $value] = $case;
    $id = $n + 1;
    $want = want($case[2], $case[3]);
    check("$column = $value through get_result ($bits-bit)", $link->execute_query("SELECT $column FROM wide WHERE n = ?", [$id])->fetch_column(), $want);
    $stmt = $link->prepare("SELECT $column FROM wide WHERE n = $id");
    $stmt->execute();
    $stmt->bind_result($bound);
    $stmt->fetch();
    check("$column = $value through bind_result ($bits-bit)", $bound, $want);
    $stmt->close();
    check("$column = $value as native text ($bits-bit)", $native->query("SELECT $column FROM wide2 WHERE n = $id")->fetch_column(), $want);
    check("$column = $value as text", $link->query("SELECT $column FROM wide WHERE n = $id")->fetch_column(), $value);
}

function connect_native(): mysqli
{
    global $link;
    $native = mysqli_init();
    $native->options(MYSQLI_OPT_INT_AND_FLOAT_NATIVE, 1);
    $native->real_connect(setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'), (int)setting('PORT'));
    // Temporary tables belong to one connection: the same rows in a table of this one.
    $native->query('CREATE TEMPORARY TABLE wide2 (n INT PRIMARY KEY, u BIGINT UNSIGNED, i BIGINT, w INT UNSIGNED)');
    $rows = $link->query('SELECT n, u, i, w FROM wide')->fetch_all();
    foreach ($rows as $row)
        $native->query('INSERT INTO wide2 VALUES (' . implode(', ', array_map(fn($v) => $v ?? 'NULL', $row)) . ')');
    return $native;
}

// Insert ids past PHP_INT_MAX, from the link and from a statement.
$link->query('CREATE TEMPORARY TABLE ids (id BIGINT UNSIGNED AUTO_INCREMENT PRIMARY KEY, x INT) AUTO_INCREMENT = 9223372036854775808');
$link->query('INSERT INTO ids (x) VALUES (1)');
check('insert id of the link beyond PHP_INT_MAX', [$link->insert_id, mysqli_insert_id($link)], ['9223372036854775808', '9223372036854775808']);
$insert = $link->prepare('INSERT INTO ids (x) VALUES (?)');
$insert->execute([2]);
check('insert id of a statement beyond PHP_INT_MAX', [$insert->insert_id, mysqli_stmt_insert_id($insert), $insert->affected_rows],
      ['9223372036854775809', '9223372036854775809', 1]);
$link->query('CREATE TEMPORARY TABLE small_ids (id INT UNSIGNED AUTO_INCREMENT PRIMARY KEY) AUTO_INCREMENT = 4294967295');
$link->query('INSERT INTO small_ids VALUES (NULL)');
check("insert id 2^32-1 ($bits-bit)", $link->insert_id, want(4294967295, '4294967295'));

// A LONGTEXT column's length is 2^32-1, a number beyond 32-bit PHP's integers.
$link->query('CREATE TEMPORARY TABLE lt (t LONGTEXT)');
check("length of a LONGTEXT column ($bits-bit)", $link->query('SELECT t FROM lt')->fetch_field()->length, want(4294967295, '4294967295'));
check("and of a statement's result", $link->execute_query('SELECT t FROM lt')->fetch_field()->length, want(4294967295, '4294967295'));
check('thread id is a number', is_int($link->thread_id) || ctype_digit($link->thread_id), true);

done();
