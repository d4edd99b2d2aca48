<?php
// SPDX-License-Identifier: MIT
// The result object's interface: every fetch form, fields, seeking, lengths,
// foreach, and results of text queries and of statements alike.
require __DIR__ . '/lib.php';

$link = connect();
$link->query('DROP TABLE IF EXISTS r');
$link->query('CREATE TABLE r (id INT UNSIGNED PRIMARY KEY, name VARCHAR(10) NOT NULL, score DOUBLE, note TEXT)');
$link->query("INSERT INTO r VALUES (1, 'one', 1.5, NULL), (2, 'two', NULL, 'x'), (3, 'three', -2, '')");
$sql = 'SELECT id, name, score, note FROM r ORDER BY id';

class Row
{
    public $id, $name, $score, $note;
    public array $made = [];
    public function __construct(...$args) { $this->made = [$this->id, ...$args]; }
}
class NoConstructor {}

// The same rows through a text result, an unbuffered one and a statement result;
// the statement's are in native types.
$sources = [
    'buffered' => [fn() => $link->query($sql), ['1', 'one', '1.5', null]],
    'unbuffered' => [fn() => $link->query($sql, MYSQLI_USE_RESULT), ['1', 'one', '1.5', null]],
    'statement' => [fn() => $link->execute_query($sql), [1, 'one', 1.5, null]],
];
foreach ($sources as $kind => [$open, $first]) {
    $assoc = array_combine(['id', 'name', 'score', 'note'], $first);
    $both = [0 => $first[0], 'id' => $first[0], 1 => $first[1], 'name' => $first[1], 2 => $first[2], 'score' => $first[2],
             3 => $first[3], 'note' => $first[3]];
    $forms = [
        'fetch_row' => [fn($r) => $r->fetch_row(), $first],
        'mysqli_fetch_row' => [fn($r) => mysqli_fetch_row($r), $first],
        'fetch_assoc' => [fn($r) => $r->fetch_assoc(), $assoc],
        'fetch_array' => [fn($r) => $r->fetch_array(), $both],
        'fetch_array NUM' => [fn($r) => mysqli_fetch_array($r, MYSQLI_NUM), $first],
        'fetch_array ASSOC' => [fn($r) => $r->fetch_array(MYSQLI_ASSOC), $assoc],
        'fetch_object' => [fn($r) => (array)$r->fetch_object(), $assoc],
        'fetch_object into a class' => [fn($r) => (function ($o) { return [get_class($o), $o->id, $o->made]; })(
            $r->fetch_object('Row', ['a', 'b'])), ['Row', $first[0], [$first[0], 'a', 'b']]],
        'fetch_column' => [fn($r) => $r->fetch_column(), $first[0]],
        'fetch_column 1' => [fn($r) => mysqli_fetch_column($r, 1), $first[1]],
        'fetch_all' => [fn($r) => $r->fetch_all()[0], $first],
        'fetch_all ASSOC' => [fn($r) => mysqli_fetch_all($r, MYSQLI_ASSOC)[0], $assoc],
    ];
    foreach ($forms as $name => [$fetch, $want]) {
        $o = run(fn() => $fetch($open()));
        check("$kind $name", [$o->result, $o->warnings, $o->exception], [$want, [], null]);
    }
    $r = $open();
    check("$kind counts", [$r->field_count, mysqli_num_fields($r), $r->current_field, $r->type],
          [4, 4, 0, $kind === 'unbuffered' ? MYSQLI_USE_RESULT : MYSQLI_STORE_RESULT]);
    check("$kind lengths before a row", [$r->lengths, mysqli_fetch_lengths($r)], [null, false]);
    $r->fetch_row();
    $r->fetch_row();
    check("$kind lengths", [$r->lengths, mysqli_fetch_lengths($r)], [[1, 3, 0, 1], [1, 3, 0, 1]]);
    check("$kind third row and end", [$r->fetch_row(), $r->fetch_row(), $r->fetch_assoc(), $r->fetch_column(), $r->fetch_object()],
          [$kind === 'statement' ? [3, 'three', -2.0, ''] : ['3', 'three', '-2', ''], null, null, false, null]);
    check("$kind num_rows after reading all", [$r->num_rows, mysqli_num_rows($r)], [3, 3]);
    $r->free();
    $rows = [];
    foreach ($open() as $key => $row)
        $rows[$key] = $row['name'];
    check("$kind foreach", $rows, ['one', 'two', 'three']);
}

// A result object made from the link after real_query().
$link->real_query($sql);
check('new mysqli_result', (new mysqli_result($link))->fetch_all()[2], ['3', 'three', '-2', '']);
$link->real_query($sql);
$made = new mysqli_result($link, MYSQLI_USE_RESULT);
check('new mysqli_result, unbuffered', [$made->type, $made->fetch_column(1), $made->fetch_column(1)], [MYSQLI_USE_RESULT, 'one', 'two']);
$made->free();

// Seeking rows and fields.
$r = $link->query($sql);
check('data_seek', [$r->data_seek(2), $r->fetch_row()[1], mysqli_data_seek($r, 0), $r->fetch_row()[1], $r->data_seek(3)],
      [true, 'three', true, 'one', false]);
$s = $link->execute_query($sql);
check('data_seek on a statement result', [$s->data_seek(1), $s->fetch_row()[1], $s->data_seek(3)], [true, 'two', false]);
$u = $link->query($sql, MYSQLI_USE_RESULT);
check('data_seek on an unbuffered result', $u->data_seek(0), false);
$u->free();
foreach ([$r, $s] as $i => $result) {
    $field = $result->fetch_field_direct(0);
    check("field $i", [$field->name, $field->orgname, $field->table, $field->orgtable, $field->db, $field->type,
          ($field->flags & MYSQLI_PRI_KEY_FLAG) !== 0, ($field->flags & MYSQLI_UNSIGNED_FLAG) !== 0],
          ['id', 'id', 'r', 'r', setting('DB'), MYSQLI_TYPE_LONG, true, true]);
    check("fields $i", array_map(fn($f) => [$f->name, $f->type], $result->fetch_fields()),
          [['id', MYSQLI_TYPE_LONG], ['name', MYSQLI_TYPE_VAR_STRING], ['score', MYSQLI_TYPE_DOUBLE], ['note', MYSQLI_TYPE_BLOB]]);
    check("fetch_field walk $i", [$result->fetch_field()->name, $result->fetch_field()->name, $result->current_field,
          mysqli_field_tell($result), $result->field_seek(3), $result->fetch_field()->name, $result->fetch_field()],
          ['id', 'name', 2, 2, true, 'note', false]);
    $bad = [fn() => $result->fetch_field_direct(4), fn() => $result->field_seek(-1), fn() => $result->fetch_column(4),
            fn() => $result->fetch_column(-1), fn() => $result->fetch_array(7), fn() => mysqli_fetch_all($result, 0),
            fn() => $result->data_seek(-1)];
    foreach ($bad as $j => $call)
        check("bad argument $j on result $i", get_class(run($call)->exception), 'ValueError');
}

// Column names that collide, and duplicate names in the associative forms.
check('duplicate names: the last wins', $link->query("SELECT 1 AS a, 2 AS a, 3 AS `0`")->fetch_array(),
      [0 => '3', 'a' => '2', 1 => '2', 2 => '3']);
check('fetch_object without a constructor, with arguments', get_class(run(fn() => $link->query('SELECT 1 AS id')
      ->fetch_object('NoConstructor', [1]))->exception), 'Exception');
check('fetch_object into an unknown class', get_class(run(fn() => $link->query('SELECT 1')->fetch_object('NoSuchClass'))->exception),
      'TypeError');
check('fetch_object into an interface', get_class(run(fn() => $link->query('SELECT 1')->fetch_object('Countable'))->exception), 'Error');

// Big values and native types of the statement protocol.
$link->query('CREATE TEMPORARY TABLE big (u BIGINT UNSIGNED, i BIGINT, f FLOAT, d DECIMAL(30,10), t LONGTEXT, b LONGBLOB, y YEAR, dt DATETIME(3))');
$long = str_repeat('abc', 100000);
$link->query("INSERT INTO big VALUES (18446744073709551615, -9223372036854775808, 0.1, 12345678901234567890.0123456789, '$long', "
             . "0x00ff00, 2024, '2024-02-29 12:34:56.789')");
check('text result of big values', $link->query('SELECT u, i, f, d, LENGTH(t), HEX(b), y, dt FROM big')->fetch_row(),
      ['18446744073709551615', '-9223372036854775808', '0.1', '12345678901234567890.0123456789', '300000', '00FF00', '2024',
       '2024-02-29 12:34:56.789']);
check('statement result of big values', $link->execute_query('SELECT u, i, f, d, t = ?, b, y, dt FROM big', [$long])->fetch_row(),
      ['18446744073709551615', PHP_INT_SIZE == 8 ? PHP_INT_MIN : '-9223372036854775808', 0.1, '12345678901234567890.0123456789', 1, "\0\xff\0", 2024, '2024-02-29 12:34:56.789']);
check('long text through a statement', strlen($link->execute_query('SELECT t FROM big')->fetch_column()), 300000);
check('empty result', [$link->query('SELECT * FROM r WHERE id > 9')->fetch_all(), $link->execute_query('SELECT * FROM r WHERE id > 9')->num_rows],
      [[], 0]);

// A freed result warns, in every form, and gives null.
$r = $link->query($sql);
mysqli_free_result($r);
foreach (['fetch_row', 'fetch_assoc', 'fetch_all', 'fetch_fields', 'data_seek', 'free'] as $method) {
    $args = $method === 'data_seek' ? [0] : [];
    $o = run(fn() => $r->$method(...$args));
    check("$method on a freed result", [$o->result, $o->warnings], [null, ["W: mysqli_result::$method(): Couldn't fetch mysqli_result"]]);
}
$o = run(fn() => $r->num_rows);
check('property of a freed result', [$o->result, count($o->warnings)], [null, 1]);
check('result classes', [(new ReflectionClass('mysqli_result'))->isFinal(), $link->query('SELECT 1') instanceof IteratorAggregate,
      $link->query('SELECT 1')->getIterator() instanceof Iterator], [false, true, true]);
$o = run(fn() => serialize($link->query('SELECT 1')));
check('results cannot be serialized', get_class($o->exception), 'Exception');

$link->query('DROP TABLE r');
// Column names as keys, made once per result: repeated names (the last
// wins), names that are integers, the same through every fetch form and
// through a statement's result.
$named = "SELECT 'p' AS `1`, 'q' AS a, 'r' AS a, 's' AS `01`, NULL AS `-5`, '' AS ``";
$assoc = [1 => 'p', 'a' => 'r', '01' => 's', -5 => null, '' => ''];
$both = [0 => 'p', 1 => 'q', 'a' => 'r', 2 => 'r', 3 => 's', '01' => 's', 4 => null, -5 => null, 5 => '', '' => ''];
check('keys of fetch_assoc', $link->query($named)->fetch_assoc(), $assoc);
check('keys of fetch_array', $link->query($named)->fetch_array(), $both);
check('keys of fetch_all', $link->query("$named UNION ALL $named")->fetch_all(MYSQLI_ASSOC), [$assoc, $assoc]);
check('keys of a streamed result', $link->query($named, MYSQLI_USE_RESULT)->fetch_assoc(), $assoc);
check('keys through foreach', iterator_to_array($link->query($named)), [$assoc]);
check('keys of a statement result', $link->execute_query($named)->fetch_array(), $both);
check('keys as properties', (array)$link->query('SELECT 1 AS x, 2 AS x, 3 AS y')->fetch_object(), ['x' => '2', 'y' => '3']);
$many = $link->query('SELECT 1 AS id UNION SELECT 2');
$first = $many->fetch_assoc();
$second = $many->fetch_assoc();
$first['id'] = 'changed';
check('rows share no storage', [$first, $second], [['id' => 'changed'], ['id' => '2']]);

done();
