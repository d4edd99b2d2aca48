<?php
// SPDX-License-Identifier: MIT
// PHP code that runs inside our calls (__toString, destructors, autoloaders,
// error handlers) and closes, frees, prepares again or reconnects what the
// call is using; statements whose link went away; and calls on a connection
// that another result still holds. Each sequence ends in a clean result or a
// warning, never in a crash or a wait without end.
require __DIR__ . '/lib.php';

$link = connect();
$link->query('DROP TABLE IF EXISTS re');
$link->query('CREATE TABLE re (id INT PRIMARY KEY, s VARCHAR(20))');
$link->query("INSERT INTO re VALUES (1, 'a'), (2, 'b'), (3, 'c')");

// A value whose conversion to a string runs $code.
final class Hook
{
    public function __construct(public $code) {}
    public function __toString(): string
    {
        ($this->code)();
        return '1';
    }
}

// A value whose destructor runs $code.
final class Dying
{
    public function __construct(public $code) {}
    public function __destruct()
    {
        ($this->code)();
    }
}

$changed = 'mysqli_stmt was closed or changed by code run during the call';
$closed_link = "invalid object or resource mysqli\n";

// PHP code inside a call: each case makes its objects, runs one call and
// says what the call gives and warns.
//   name => [function(mysqli $db): Outcome, result, warnings]
$inside = [
    '__toString closes the statement during execute' => [function ($db) {
        $s = $db->prepare('SELECT ? + 0');
        $v = new Hook(function () use (&$s) { $s->close(); });
        $s->bind_param('s', $v);
        return run(fn() => $s->execute());
    }, false, ["W: mysqli_stmt::execute(): $changed"]],
    'a conversion warning\'s handler closes the statement bound as "i"' => [function ($db) {
        $s = $db->prepare('SELECT ? + 0');
        $v = new stdClass();
        $s->bind_param('i', $v);
        return run(fn() => $s->execute(), function () use (&$s) { $s->close(); });
    }, false, ['W: Object of class stdClass could not be converted to int', "W: mysqli_stmt::execute(): $changed"]],
    '__toString closes the statement during execute(array)' => [function ($db) {
        $s = $db->prepare('SELECT ?');
        $v = new Hook(function () use (&$s) { $s->close(); });
        return run(fn() => $s->execute([$v]));
    }, false, ["W: mysqli_stmt::execute(): $changed"]],
    '__toString closes the statement during send_long_data' => [function ($db) {
        $s = $db->prepare('SELECT ?, ?');
        $v = new Hook(function () use (&$s) { $s->close(); });
        $blob = null;
        $s->bind_param('sb', $v, $blob);
        return run(fn() => $s->send_long_data(1, 'piece'));
    }, false, ["W: mysqli_stmt::send_long_data(): $changed"]],
    '__toString prepares the statement again with more parameters' => [function ($db) {
        $s = $db->prepare('SELECT ?');
        $v = new Hook(function () use (&$s) { $s->prepare('SELECT ?, ?, ?, ?, ?, ?, ?, ?'); });
        $s->bind_param('s', $v);
        return run(fn() => $s->execute());
    }, false, ["W: mysqli_stmt::execute(): $changed"]],
    '__toString binds other variables' => [function ($db) {
        $s = $db->prepare('SELECT ?');
        $other = 'x';
        $v = new Hook(function () use (&$s, &$other) { $s->bind_param('s', $other); });
        $s->bind_param('s', $v);
        return run(fn() => $s->execute());
    }, false, ["W: mysqli_stmt::execute(): $changed"]],
    '__toString closes the link during execute' => [function ($db) {
        $s = $db->prepare('SELECT ?');
        $v = new Hook(fn() => $db->close());
        $s->bind_param('s', $v);
        return run(fn() => $s->execute());
    }, false, ["W: mysqli_stmt::execute(): $closed_link"]],
    '__toString initialises the link again during execute_query' => [function ($db) {
        $v = new Hook(fn() => $db->init());
        return run(fn() => $db->execute_query('SELECT ?', [$v]));
    }, false, ["W: mysqli::execute_query(): $closed_link"]],
    'the old value\'s destructor closes the statement during fetch' => [function ($db) {
        $s = $db->prepare('SELECT id FROM re ORDER BY id');
        $s->execute();
        $id = new Dying(function () use (&$s) { $s->close(); });
        $s->bind_result($id);
        $o = run(fn() => $s->fetch());
        $o->result = [$o->result, $id];
        return $o;
    }, [true, 1], []],
    'the old value\'s destructor prepares the statement again during fetch' => [function ($db) {
        $s = $db->prepare('SELECT id, s FROM re ORDER BY id');
        $s->execute();
        $id = new Dying(function () use (&$s) { $s->prepare('SELECT 1'); });
        $text = 'old';
        $s->bind_result($id, $text);
        $o = run(fn() => $s->fetch());
        $o->result = [$o->result, $id, $text];
        return $o;
    }, [true, 1, 'a'], []],
    'an old variable\'s destructor closes the statement during bind_result' => [function ($db) {
        $s = $db->prepare('SELECT id FROM re');
        $old = new Dying(function () use (&$s) { $s->close(); });
        $s->bind_result($old);
        unset($old);
        $new = 0;
        $o = run(fn() => $s->bind_result($new));
        $o->result = [$o->result, run(fn() => $s->execute())->warnings];
        return $o;
    }, [true, ["W: mysqli_stmt::execute(): invalid object or resource mysqli_stmt\n"]], []],
    'an old variable\'s destructor closes the link during prepare' => [function ($db) {
        $s = $db->prepare('SELECT ?');
        $old = new Dying(fn() => $db->close());
        $s->bind_param('s', $old);
        unset($old);
        return run(fn() => $s->prepare('SELECT 1'));
    }, null, ["W: mysqli_stmt::prepare(): $closed_link"]],
    'an old variable\'s destructor constructs the statement again' => [function ($db) {
        $s = $db->prepare('SELECT ?');
        $old = new Dying(function () use (&$s, $db) { $s->__construct($db, 'SELECT 2'); });
        $s->bind_param('s', $old);
        unset($old);
        $o = run(fn() => $s->__construct($db, 'SELECT 3'));
        $s->execute();
        $o->result = $s->get_result()->fetch_row();
        return $o;
    }, [2], ["W: mysqli_stmt::__construct(): $changed"]],
    'an autoloader frees the result during fetch_object' => [function ($db) {
        $r = $db->query('SELECT id FROM re ORDER BY id');
        $load = function () use ($r) { $r->free(); };
        spl_autoload_register($load);
        $o = run(fn() => $r->fetch_object('NotLoadedYet'));
        spl_autoload_unregister($load);
        return $o;
    }, null, ["W: mysqli_result::fetch_object(): Couldn't fetch mysqli_result"]],
    'an autoloader closes the link during fetch_object of a buffered result' => [function ($db) {
        $r = $db->query('SELECT id FROM re ORDER BY id');
        $load = function (string $class) use ($db) {
            $db->close();
            eval("final class $class { public \$id; }");
        };
        spl_autoload_register($load);
        $o = run(fn() => $r->fetch_object('LoadedLate'));
        spl_autoload_unregister($load);
        $o->result = $o->result->id;
        return $o;
    }, '1', []],
    '__toString closes the link during options' => [function ($db) {
        $v = new Hook(fn() => $db->close());
        return run(fn() => $db->options(MYSQLI_INIT_COMMAND, $v));
    }, null, ["W: mysqli::options(): $closed_link"]],
    'the index warning\'s handler closes the link streaming the result' => [function ($db) {
        mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_INDEX);
        $o = run(fn() => $db->query("SELECT s FROM re WHERE s = 'b'", MYSQLI_USE_RESULT),
                        fn() => $db->close());
        mysqli_report(MYSQLI_REPORT_ERROR);
        $o->result = [get_class($o->result), run(fn() => $o->result->fetch_row())->warnings];
        return $o;
    }, ['mysqli_result', ["W: mysqli_result::fetch_row(): Couldn't fetch mysqli_result"]],
       ["W: mysqli::query(): (00000/0): No index used in query/prepared statement SELECT s FROM re WHERE s = 'b'"]],
    'the index warning\'s handler closes the link of a statement' => [function ($db) {
        mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_INDEX);
        $o = run(fn() => $db->execute_query("SELECT s FROM re WHERE s = ?", ['b']), fn() => $db->close());
        mysqli_report(MYSQLI_REPORT_ERROR);
        return $o;
    }, false, ["W: mysqli::execute_query(): (00000/0): No index used in query/prepared statement SELECT s FROM re WHERE s = ?",
               "W: mysqli::execute_query(): $closed_link"]],
];
foreach ($inside as $name => [$case, $result, $warnings]) {
    $o = $case(connect());
    check($name, [$o->result, $o->warnings, $o->exception], [$result, $warnings, null]);
}

// A statement whose connection went away warns and gives null (execute()
// false), and never reaches the client library with the dead connection.
// Each way leaves a statement that was executed and stored, and a second
// statement on a slave when the way is a new probe.
$replica_port = (int)setting('REPLICA_PORT');
check('the replica has the table', wait_until(function () use ($replica_port) {
    $o = run(fn() => connect($replica_port)->query('SELECT COUNT(*) FROM re')->fetch_row());
    return $o->result === ['3'];
}), true);
$gone = fn(string $call) => "W: mysqli_stmt::$call(): Server closed statement due to a prior %s() function call";
$ways = [
    // way => [what it does to the link, the library call the warning names]
    'close' => [fn($db) => $db->close(), null],
    'init' => [fn($db) => $db->init(), null],
    'change_user' => [fn($db) => $db->change_user(setting('USER'), setting('PASSWORD'), setting('DB')), 'mysql_change_user'],
    'rpl_probe' => [fn($db) => $db->rpl_probe(), 'mysql_close'],
];
$calls = [
    // call => [what it does, its result when the statement is gone]
    'fetch' => [fn($s) => $s->fetch(), null],
    'execute' => [fn($s) => $s->execute(), false],
    'get_result' => [fn($s) => $s->get_result(), null],
    'store_result' => [fn($s) => $s->store_result(), null],
    'reset' => [fn($s) => $s->reset(), null],
    'free_result' => [fn($s) => $s->free_result(), null],
    'data_seek' => [fn($s) => $s->data_seek(0), null],
    'result_metadata' => [fn($s) => $s->result_metadata(), null],
    'send_long_data' => [fn($s) => $s->send_long_data(0, 'x'), null],
];
foreach ($ways as $way => [$change, $library_call]) {
    foreach ($calls as $call => [$do, $gone_result]) {
        $db = connect();
        $db->enable_rpl_parse();
        // Routed to the replica once the link has probed it.
        $db->rpl_probe();
        $s = $db->prepare($call === 'send_long_data' ? 'SELECT ?' : 'SELECT id FROM re ORDER BY id');
        if ($call === 'send_long_data') {
            $blob = null;
            $s->bind_param('b', $blob);
        } else {
            $s->execute();
            $s->store_result();
        }
        $id = null;
        if ($call === 'fetch')
            $s->bind_result($id);
        check("$way: the way itself works", $change($db) !== false, true);
        $o = run(fn() => $do($s));
        $want = $library_call === null ? "W: mysqli_stmt::$call(): $closed_link" : sprintf($gone($call), $library_call);
        if ($library_call === null && $call === 'execute')
            $want = "W: mysqli_stmt::execute(): $closed_link";
        check("$way then $call", [$o->result, $o->warnings], [$gone_result, [$want]]);
        check("$way then $call: close still works", run(fn() => $s->close())->result, true);
    }
}

// After a reconnect the library keeps its statements, which the new session
// does not know: the server says so, and nothing else goes wrong.
$driver = new mysqli_driver();
$driver->reconnect = true;
$db = connect();
$driver->reconnect = false;
$s = $db->prepare('SELECT id FROM re');
$s->execute();
$s->store_result();
$thread = $db->thread_id;
connect()->kill($thread);
usleep(200000);
check('the link reconnects', [@$db->ping() || $db->ping(), $db->thread_id !== $thread], [true, true]);
$o = run(fn() => $s->execute());
check('a statement of the old session', [$o->result, $s->errno, count($o->warnings)], [false, 1243, 1]);
check('it can be prepared again', [$s->prepare('SELECT 4'), $s->execute(), $s->get_result()->fetch_row()], [true, true, [4]]);

// Another result on the connection: an unbuffered text result, the unread
// result of real_query(), a statement whose rows are unread. A statement's call
// that starts work fails with "Commands out of sync" (the text protocol says
// the same for a query then); a call that ends the statement's work finishes
// the holder first: a statement's rows are read into memory, where it can
// still fetch them; a text result is cut off, as when its link closes.
$out_of_sync = fn(string $call) => "W: mysqli_stmt::$call(): (HY000/2014): Commands out of sync; you can't run this command now";
$cut_off = [null, ["W: mysqli_result::fetch_row(): Couldn't fetch mysqli_result"]];
$holders = [
    // holder => [start it (returns a function reading its next row), what that read gives after a call that started
    //            work, and after one that ended work]
    'unbuffered query' => [function ($db) {
        $r = $db->query('SELECT id FROM re ORDER BY id', MYSQLI_USE_RESULT);
        $r->fetch_row();
        return fn() => $r->fetch_row();
    }, [['2'], []], $cut_off],
    'statement with unread rows' => [function ($db) {
        $holder = $db->prepare('SELECT id FROM re ORDER BY id');
        $holder->execute();
        $holder->bind_result($id);
        $holder->fetch();
        return function () use ($holder, &$id) { $holder->fetch(); return [(string)$id]; };
    }, [['2'], []], [['2'], []]],
];
$actions = [
    // action => [what it does, its result, whether it starts work]
    'execute' => [fn($s) => $s->execute(), false, true],
    'send_long_data' => [fn($s) => $s->send_long_data(0, 'x'), false, true],
    'close' => [fn($s) => $s->close(), true, false],
    'reset' => [fn($s) => $s->reset(), true, false],
    'free_result' => [fn($s) => $s->free_result(), null, false],
    'destroy' => [function (&$s) { $s = null; return null; }, null, false],
];
foreach ($holders as $holder => [$start, $after_failure, $after_ending]) {
    foreach ($actions as $action => [$do, $result, $starts]) {
        $db = connect();
        $s = $db->prepare('SELECT ?');
        $blob = null;
        $s->bind_param('b', $blob);
        $read = $start($db);
        $o = run(function () use ($do, &$s) { return $do($s); });
        check("$holder, then $action", [$o->result, $o->warnings], [$starts ? false : $result, $starts ? [$out_of_sync($action)] : []]);
        $next = run($read);
        check("$holder, then $action: the holder", [$next->result, $next->warnings], $starts ? $after_failure : $after_ending);
    }
}

// The unread answer of real_query() is dropped by a statement's execute, as by any other command.
$db = connect();
$s = $db->prepare('SELECT 5');
$db->real_query('SELECT id FROM re');
check('unread real_query, then execute', [$s->execute(), $s->get_result()->fetch_row()], [true, [5]]);
$db->real_query('SELECT id FROM re');
check('unread real_query, then close', $s->close(), true);

// Two statements on one link: the second waits for the first's rows.
$db = connect();
$first = $db->prepare('SELECT id FROM re ORDER BY id');
$second = $db->prepare('SELECT s FROM re ORDER BY id');
check('first executes', $first->execute(), true);
$o = run(fn() => $second->execute());
check('second, while the first has unread rows', [$o->result, $o->warnings], [false, [$out_of_sync('execute')]]);
$first->bind_result($id);
check('the first still fetches', [$first->fetch(), $id], [true, 1]);
check('a query meanwhile', [run(fn() => $db->query('SELECT 1'))->result, $db->errno], [false, 2014]);
$first->store_result();
check('the second, once the rows are stored', [$second->execute(), $second->get_result()->fetch_all()], [true, [['a'], ['b'], ['c']]]);

// The usual loop: rows of an unbuffered result, a statement per row.
$db = connect();
$per_row = $db->prepare('SELECT ?');
$rows = $db->query('SELECT id FROM re ORDER BY id', MYSQLI_USE_RESULT);
$refused = 0;
while ($row = $rows->fetch_row()) {
    $o = run(fn() => $per_row->execute([$row[0]]));
    $refused += $o->result === false && $o->warnings === [$out_of_sync('execute')] ? 1 : 0;
}
check('a statement per unbuffered row: each is out of sync, none waits', $refused, 3);

// Left open for the script's end, which must neither wait nor crash: an
// unbuffered result with a statement on its connection, and a statement
// with unread rows beside another.
$end = connect();
$end_stmt = $end->prepare('SELECT id FROM re');
$end_rows = $end->query('SELECT id FROM re', MYSQLI_USE_RESULT);
$end_rows->fetch_row();
$end2 = connect();
$end_first = $end2->prepare('SELECT id FROM re');
$end_second = $end2->prepare('SELECT s FROM re');
$end_first->execute();
$link->query('SELECT 1');
done();
