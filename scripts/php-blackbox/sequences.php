<?php
// SPDX-License-Identifier: MIT
// One black-box round of random call sequences over live mysqli objects on a
// test server, with user code that runs inside the calls (__toString,
// destructors, error handlers, autoloaders) and closes, frees, prepares again
// or reconnects what the calls are using.
//   php -n -d extension=mysqli.so sequences.php SEED CALLS LOG
// The server comes from the MYSQLI_TEST_* settings that
// php-mysqli/tests/mysqld.py gives. Before each call its name goes to LOG,
// so a crash names its call; the last line is
// "calls N clean_errors M wrong_returns 0", as calls.php writes it.

[, $seed, $count, $log] = $argv;
mt_srand((int)$seed);
$log = fopen($log, 'w');

function setting(string $name): string
{
    $value = getenv("MYSQLI_TEST_$name");
    if ($value === false) {
        fwrite(STDERR, "sequences.php: MYSQLI_TEST_$name is not set\n");
        exit(2);
    }
    return $value;
}

function pick(array $items)
{
    return $items ? $items[array_rand($items)] : null;
}

$table = 'bb_' . ((int)$seed & 0x7fffffff);
const CHARSETS = ['utf8mb4', 'latin1', 'gbk', 'sjis', 'nonexistent'];

function random_sql(): string
{
    global $table;
    return pick([
        "SELECT id, s FROM $table ORDER BY id", 'SELECT ?', 'SELECT ?, ?', "SELECT s FROM $table WHERE id = ?",
        "UPDATE $table SET s = ? WHERE id = ?", "INSERT IGNORE INTO $table VALUES (?, ?)", 'SELECT 1 UNION SELECT 2',
        '/*!SELECT*/ 1', "SELECT GET_LOCK('bb', 0)", 'SELECT * FROM missing_table', "SELECT id FROM $table FOR UPDATE",
        'NOT SQL', '',
    ]);
}

// The live objects; the callbacks reach them through these lists too.
$links = [];
$stmts = [];
$results = [];
$driver = new mysqli_driver();

// A new link; a random one may have settings that fail the connect.
function new_link(bool $random = true): ?mysqli
{
    $db = mysqli_init();
    $db->options(MYSQLI_INIT_COMMAND, 'SET SESSION innodb_lock_wait_timeout = 1, lock_wait_timeout = 1');
    if ($random && mt_rand(0, 3) === 0)
        $db->options(MYSQLI_SET_CHARSET_NAME, pick(CHARSETS));
    if (!@$db->real_connect(setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'), (int)setting('PORT')))
        return null;
    if ($random && mt_rand(0, 1)) {
        @$db->rpl_probe();
        $db->enable_rpl_parse();
    }
    return $db;
}

// What a callback does to the objects of the round.
function disturb(): void
{
    global $links, $stmts, $results, $driver;
    try {
        switch (mt_rand(0, 10)) {
            case 0: pick($links)?->close(); break;
            case 1: pick($results)?->free(); break;
            case 2: pick($stmts)?->prepare(random_sql()); break;
            case 3: pick($stmts)?->close(); break;
            case 4: pick($links)?->rpl_probe(); break;
            case 5:
                $db = pick($links);
                $db?->init();
                $db?->real_connect(setting('HOST'), setting('USER'), setting('PASSWORD'), setting('DB'), (int)setting('PORT'));
                break;
            case 6: pick($links)?->change_user(setting('USER'), setting('PASSWORD'), setting('DB')); break;
            case 7:
                $db = pick($links);
                $db?->kill($db->thread_id);
                break;
            case 8:
                foreach (['links', 'stmts', 'results'] as $list)
                    if ($GLOBALS[$list] && mt_rand(0, 1))
                        unset($GLOBALS[$list][array_rand($GLOBALS[$list])]);
                break;
            case 9: pick($links)?->set_charset(pick(CHARSETS)); break;
            default: $driver->report_mode = pick([MYSQLI_REPORT_ERROR, MYSQLI_REPORT_OFF, MYSQLI_REPORT_ERROR | MYSQLI_REPORT_INDEX]); break;
        }
    } catch (Throwable $e) {
    }
}

final class Hook
{
    public function __toString(): string
    {
        if (mt_rand(0, 1))
            disturb();
        return (string)mt_rand(1, 3);
    }
}

final class Dying
{
    public function __destruct()
    {
        if (mt_rand(0, 1))
            disturb();
    }
}

function random_value()
{
    return match (mt_rand(0, 6)) {
        0 => new Hook(), 1 => new Dying(), 2 => new stdClass(), 3 => null,
        4 => mt_rand(-5, 5), 5 => pick(["\xbf'", 'a', '', "\0"]), default => (string)mt_rand(1, 3),
    };
}

function random_types(int $n): string
{
    $types = '';
    for ($i = 0; $i < $n; $i++)
        $types .= 'idsb'[mt_rand(0, 3)];
    return $types;
}

$setup = new_link(false);
if ($setup === null) {
    fwrite(STDERR, "sequences.php: cannot reach the test server\n");
    exit(2);
}
$setup->query("CREATE TABLE IF NOT EXISTS $table (id INT PRIMARY KEY, s VARCHAR(20))");
$setup->query("INSERT IGNORE INTO $table VALUES (1, 'a'), (2, 'b'), (3, 'c')");
$driver->reconnect = (bool)mt_rand(0, 1);

set_error_handler(function () {
    $GLOBALS['warned'] = true;
    if (mt_rand(0, 5) === 0)
        disturb();
    return true;
});
spl_autoload_register(function (string $class) {
    if (mt_rand(0, 1))
        disturb();
    if (mt_rand(0, 1) && preg_match('/^Row\d+$/', $class))
        eval("final class $class { }");
});

// One step: a call on one of the live objects, named for the log.
$steps = [
    'connect' => function () use (&$links) { if (count($links) < 6 && ($db = new_link())) $links[] = $db; },
    'query' => function () use (&$links, &$results) {
        $r = pick($links)?->query(random_sql(), mt_rand(0, 1) ? MYSQLI_USE_RESULT : MYSQLI_STORE_RESULT);
        if ($r instanceof mysqli_result) $results[] = $r;
    },
    'real_query' => function () use (&$links, &$results) {
        $db = pick($links);
        if ($db?->real_query(random_sql()) && mt_rand(0, 1) && ($r = mt_rand(0, 1) ? $db->use_result() : $db->store_result()))
            $results[] = $r;
    },
    'prepare' => function () use (&$links, &$stmts) {
        $s = pick($links)?->prepare(random_sql());
        if ($s) $stmts[] = $s;
    },
    'bind_param' => function () use (&$stmts) {
        $s = pick($stmts);
        $n = mt_rand(1, 2);
        $values = [];
        for ($i = 0; $i < $n; $i++) $values[] = random_value();
        $s?->bind_param(random_types($n), ...$values);
    },
    'execute' => fn() => pick($stmts)?->execute(),
    'execute values' => fn() => pick($stmts)?->execute(array_map(fn() => random_value(), range(1, mt_rand(1, 2)))),
    'bind_result fetch' => function () use (&$stmts) {
        $s = pick($stmts);
        $a = new Dying();
        $b = new Dying();
        if (@$s?->bind_result($a, $b) || @$s?->bind_result($a)) $s->fetch();
    },
    'fetch' => fn() => pick($stmts)?->fetch(),
    'get_result' => function () use (&$stmts, &$results) {
        $r = pick($stmts)?->get_result();
        if ($r instanceof mysqli_result) $results[] = $r;
    },
    'stmt store_result' => fn() => pick($stmts)?->store_result(),
    'stmt reset' => fn() => pick($stmts)?->reset(),
    'stmt free_result' => fn() => pick($stmts)?->free_result(),
    'send_long_data' => fn() => pick($stmts)?->send_long_data(mt_rand(0, 1), (string)new Hook()),
    'stmt close' => fn() => pick($stmts)?->close(),
    'fetch_row' => fn() => pick($results)?->fetch_row(),
    'fetch_all' => fn() => pick($results)?->fetch_all(MYSQLI_ASSOC),
    'fetch_object' => fn() => pick($results)?->fetch_object('Row' . mt_rand(0, 1000)),
    'data_seek' => fn() => pick($results)?->data_seek(mt_rand(0, 3)),
    'foreach' => function () use (&$results) { foreach (pick($results) ?? [] as $row) if (mt_rand(0, 1)) disturb(); },
    'free' => fn() => pick($results)?->free(),
    'execute_query' => fn() => pick($links)?->execute_query(random_sql(), [random_value(), random_value()]),
    'options' => fn() => pick($links)?->options(pick([MYSQLI_INIT_COMMAND, MYSQLI_SET_CHARSET_NAME, MYSQLI_OPT_CONNECT_TIMEOUT]), random_value()),
    'escape' => fn() => pick($links)?->real_escape_string("\xbf'"),
    'master_query' => fn() => pick($links)?->master_query(random_sql()),
    'slave_query' => fn() => pick($links)?->slave_query(random_sql()),
    'multi_query' => function () use (&$links) {
        $db = pick($links);
        if ($db?->multi_query('SELECT 1; SELECT 2'))
            while ($db->more_results() && $db->next_result() && mt_rand(0, 3));
    },
    'properties' => function () use (&$links, &$stmts, &$results) {
        $object = pick(array_merge($links, $stmts, $results));
        foreach (['errno', 'affected_rows', 'num_rows', 'field_count', 'insert_id'] as $name)
            if ($object && property_exists($object, $name)) $unused = $object->$name;
    },
    'disturb' => fn() => disturb(),
];
$names = array_keys($steps);

$calls = 0;
$clean_errors = 0;
for ($i = 0; $i < (int)$count; $i++) {
    $name = pick($names);
    fwrite($log, "$name\n");
    $GLOBALS['warned'] = false;
    $thrown = false;
    try {
        $steps[$name]();
    } catch (Throwable $e) {
        $thrown = true;
    }
    $calls++;
    if ($thrown || $GLOBALS['warned'])
        $clean_errors++;
}
fwrite($log, "calls $calls clean_errors $clean_errors wrong_returns 0\n");
// The objects still live now go at the script's end, which must not wait either.
$cleanup = new_link(false);
$cleanup?->query("DROP TABLE IF EXISTS $table");
