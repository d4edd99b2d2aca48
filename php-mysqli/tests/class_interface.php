<?php
// SPDX-License-Identifier: MIT
// The exception's SQL state through getSqlState(), and the result and statement
// classes extended by scripts (wrappers and decorators).
require __DIR__ . '/lib.php';

$link = connect();
mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT);

// query, the SQL state getSqlState() gives, and the one the property holds.
$cases = [
    ['SELECT * FROM missing_table', '42S02', 1146],
    ['SELEC 1', '42000', 1064],
    ['SELECT SIGNAL_ME', '42S22', 1054],
];
foreach ($cases as [$query, $state, $code]) {
    $o = run(fn() => $link->query($query));
    $e = $o->exception;
    check("getSqlState of \"$query\"", [get_class($e), $e->getSqlState(), $e->sqlstate, $e->getCode()],
          ['mysqli_sql_exception', $state, $state, $code]);
}
$o = run(fn() => $link->query("SIGNAL SQLSTATE '45001' SET MESSAGE_TEXT = 'custom'"));
check('a state the script raised', [$o->exception->getSqlState(), $o->exception->getMessage()], ['45001', 'custom']);
$o = run(fn() => $link->prepare('SELECT nothing FROM missing_table'));
check('from a statement', $o->exception->getSqlState(), '42S02');
check('a new exception', [(new mysqli_sql_exception('m'))->getSqlState()], ['00000']);
$method = new ReflectionMethod('mysqli_sql_exception', 'getSqlState');
check('getSqlState declared', [$method->getNumberOfParameters(), (string)$method->getReturnType()], [0, 'string']);
check('too many arguments', get_class(run(fn() => $e->getSqlState(1))->exception), 'ArgumentCountError');

class state_exception extends mysqli_sql_exception
{
    public function __construct()
    {
        parent::__construct('sub');
        $this->sqlstate = 'HY000';
    }
}
check('a subclass sets its own state', (new state_exception())->getSqlState(), 'HY000');
mysqli_report(MYSQLI_REPORT_OFF);

// Classes that scripts may extend.
foreach (['mysqli', 'mysqli_result', 'mysqli_stmt', 'mysqli_sql_exception'] as $name)
    check("$name is not final", (new ReflectionClass($name))->isFinal(), false);
check('mysqli_warning stays final', (new ReflectionClass('mysqli_warning'))->isFinal(), true);

class counting_result extends mysqli_result
{
    public int $fetched = 0;

    public function fetch_assoc(): array|false|null
    {
        $row = parent::fetch_assoc();
        if ($row !== null)
            $this->fetched++;
        return $row;
    }
}

$link->real_query('SELECT 1 AS a UNION SELECT 2');
$result = new counting_result($link);
$rows = [];
while (($row = $result->fetch_assoc()) !== null)
    $rows[] = $row;
check('a result subclass reads rows', [$rows, $result->fetched, $result->num_rows, get_class($result)],
      [[['a' => '1'], ['a' => '2']], 2, 2, 'counting_result']);
$link->real_query('SELECT 3 AS a');
$streamed = new counting_result($link, MYSQLI_USE_RESULT);
check('streamed into a subclass, foreach too', [iterator_to_array($streamed), $streamed->type], [[['a' => '3']], MYSQLI_USE_RESULT]);

class logging_stmt extends mysqli_stmt
{
    public array $log = [];

    public function __construct(mysqli $link, string $query)
    {
        parent::__construct($link, $query);
        $this->log[] = "prepare $query";
    }

    public function execute(?array $params = null): bool
    {
        $this->log[] = 'execute ' . json_encode($params);
        return parent::execute($params);
    }
}

$stmt = new logging_stmt($link, "SELECT CONCAT(?, 'x')");
check('a statement subclass runs', [$stmt->execute(['41']), $stmt->get_result()->fetch_row(), $stmt->log, $stmt->param_count],
      [true, ['41x'], ["prepare SELECT CONCAT(?, 'x')", 'execute ["41"]'], 1]);

class lazy_stmt extends mysqli_stmt
{
    public function __construct()
    {
    }
}
$o = run(fn() => (new lazy_stmt())->execute());
check('a subclass that skipped the constructor', [$o->result, $o->warnings], [null, ['W: mysqli_stmt::execute(): Couldn\'t fetch lazy_stmt']]);
class lazy_result extends mysqli_result
{
    public function __construct()
    {
    }
}
$o = run(fn() => (new lazy_result())->fetch_row());
check('a result subclass without rows', [$o->result, $o->warnings], [null, ['W: mysqli_result::fetch_row(): Couldn\'t fetch lazy_result']]);

done();
