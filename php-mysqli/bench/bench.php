<?php
// SPDX-License-Identifier: MIT
// The benchmark tasks through our mysqli, as scripts write them; the same
// statements, rows and strings as baseline.c. Prints the seconds the task's
// measured part took.
//   php bench.php TASK HOST PORT SOCKET USER PASSWORD DATABASE COUNT
[, $task, $host, $port, $socket, $user, $password, $database, $count] = $argv;
$count = (int)$count;
$link = $task === 'select1_socket' ? new mysqli('localhost', $user, $password, $database, 0, $socket)
                                   : new mysqli($host, $user, $password, $database, (int)$port);

if (str_starts_with($task, 'escape_')) {
    $charset = substr($task, 7);
    $link->set_charset($charset);
    $piece = $charset === 'gbk' ? "\xbf\x5cab'c\"d\\e\xd6\xd0\xce\xc4" : "ab'c\"d\\e\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80";
    $texts = [];
    for ($n = 0; $n < $count; $n++)
        $texts[] = "$piece $n $piece";
    $total = 0;
    for ($pass = 0; $pass < 2; $pass++) { // the first warms up
        $start = hrtime(true);
        foreach ($texts as $text)
            $total += strlen($link->real_escape_string($text));
    }
    printf("%.6f\n", (hrtime(true) - $start) / 1e9);
    exit($total > 0 ? 0 : 1);
}
if ($task === 'setup') {
    // The tables of the tasks: COUNT rows of five columns, and one for the inserts.
    $link->query('DROP TABLE IF EXISTS bench_rows, bench_insert');
    $link->query('CREATE TABLE bench_rows (id INT PRIMARY KEY, a VARCHAR(20), b INT, c DOUBLE, d VARCHAR(40)) ENGINE=InnoDB');
    $link->query('CREATE TABLE bench_insert (id INT PRIMARY KEY, name VARCHAR(30), value DOUBLE) ENGINE=InnoDB');
    $last = $count - 1;
    exit($link->query("INSERT INTO bench_rows SELECT seq, CONCAT('name', seq), seq * 7, seq / 3, CONCAT('some text value ', seq)
                       FROM seq_0_to_$last") ? 0 : 1);
}
// One run of a task; the arrays fetch_all() made are handed back, for the
// caller to let go of outside the measured time.
function run(mysqli $link, string $task, int $count): array
{
    $rows = 'SELECT id, a, b, c, d FROM bench_rows';
    $kept = [];
    if ($task === 'insert')
        $link->query('TRUNCATE TABLE bench_insert');
    switch ($task) {
    case 'select1_tcp':
    case 'select1_socket':
        for ($n = 0; $n < $count; $n++)
            $link->query('SELECT 1')->fetch_row();
        break;
    case 'fetch_assoc':
        for ($n = 0; $n < $count; $n++) {
            $result = $link->query($rows);
            while ($row = $result->fetch_assoc());
            $result->free();
        }
        break;
    case 'fetch_all':
        // query + fetch + free; letting go of the arrays is the script's own work.
        for ($n = 0; $n < $count; $n++) {
            $result = $link->query($rows);
            $kept[] = $result->fetch_all(MYSQLI_ASSOC);
            $result->free();
        }
        break;
    case 'unbuffered':
        for ($n = 0; $n < $count; $n++) {
            $result = $link->query($rows, MYSQLI_USE_RESULT);
            while ($row = $result->fetch_row());
            $result->free();
        }
        break;
    case 'insert':
        $stmt = $link->prepare('INSERT INTO bench_insert (id, name, value) VALUES (?, ?, ?)');
        $stmt->bind_param('isd', $id, $name, $value);
        $link->begin_transaction();
        for ($n = 0; $n < $count; $n++) {
            $id = $n;
            $name = "name $n";
            $value = $n / 4;
            $stmt->execute();
        }
        $link->commit();
        break;
    case 'pk_bind_result':
        $stmt = $link->prepare('SELECT id, a, b, c, d FROM bench_rows WHERE id = ?');
        $stmt->bind_param('i', $key);
        $stmt->bind_result($id, $a, $b, $c, $d);
        for ($n = 0; $n < $count; $n++) {
            $key = $n % 200000;
            $stmt->execute();
            while ($stmt->fetch());
            $stmt->free_result();
        }
        break;
    case 'pk_get_result':
        $stmt = $link->prepare('SELECT id, a, b, c, d FROM bench_rows WHERE id = ?');
        $stmt->bind_param('i', $key);
        for ($n = 0; $n < $count; $n++) {
            $key = $n % 200000;
            $stmt->execute();
            $stmt->get_result()->fetch_row();
        }
        break;
    default:
        fwrite(STDERR, "unknown task $task\n");
        exit(2);
    }
    return $kept;
}

// A run to warm up (the allocator, the caches, the server's buffers) and the
// measured one, as baseline.c does.
$warm = run($link, $task, min($count, 1000));
unset($warm);
$start = hrtime(true);
$kept = run($link, $task, $count);
printf("%.6f\n", (hrtime(true) - $start) / 1e9);
