--TEST--
mysqli: typed signatures, real defaults, by-reference variables and hidden passwords
--EXTENSIONS--
mysqli
--FILE--
<?php
function show(ReflectionFunctionAbstract $f): string
{
    $parameters = [];
    foreach ($f->getParameters() as $p) {
        $text = ($p->getType() ?? 'mixed') . ' ' . ($p->isPassedByReference() ? '&' : '') . ($p->isVariadic() ? '...' : '') . '$' . $p->getName();
        if ($p->isDefaultValueAvailable())
            $text .= ' = ' . ($p->isDefaultValueConstant() ? $p->getDefaultValueConstantName()
                                                           : var_export($p->getDefaultValue(), true));
        if ($p->getAttributes('SensitiveParameter'))
            $text = '#[SensitiveParameter] ' . $text;
        $parameters[] = $text;
    }
    $return = $f->hasReturnType() ? $f->getReturnType() : ($f->hasTentativeReturnType() ? $f->getTentativeReturnType() : '');
    return $f->getName() . '(' . implode(', ', $parameters) . '): ' . $return;
}
foreach (['mysqli_connect', 'mysqli_query', 'mysqli_stmt_bind_param', 'mysqli_fetch_array', 'mysqli_report'] as $name)
    echo show(new ReflectionFunction($name)), "\n";
foreach ([['mysqli', 'real_connect'], ['mysqli', 'query'], ['mysqli_stmt', 'bind_result'], ['mysqli_result', 'fetch_object']] as [$class, $method])
    echo "$class::", show(new ReflectionMethod($class, $method)), "\n";
echo var_export((new ReflectionMethod('mysqli', 'query'))->getParameters()[1]->getDefaultValue(), true), "\n";
echo implode(' ', class_implements('mysqli_result')), "\n";
?>
--EXPECT--
mysqli_connect(?string $hostname = NULL, ?string $username = NULL, #[SensitiveParameter] ?string $password = NULL, ?string $database = NULL, ?int $port = NULL, ?string $socket = NULL): mysqli|false
mysqli_query(mysqli $mysql, string $query, int $result_mode = MYSQLI_STORE_RESULT): mysqli_result|bool|null
mysqli_stmt_bind_param(mysqli_stmt $statement, string $types, mixed &...$vars): ?bool
mysqli_fetch_array(mysqli_result $result, int $mode = MYSQLI_BOTH): array|false|null
mysqli_report(int $flags): bool
mysqli::real_connect(?string $hostname = NULL, ?string $username = NULL, #[SensitiveParameter] ?string $password = NULL, ?string $database = NULL, ?int $port = NULL, ?string $socket = NULL, int $flags = 0): ?bool
mysqli::query(string $query, int $result_mode = MYSQLI_STORE_RESULT): mysqli_result|bool|null
mysqli_stmt::bind_result(mixed &...$vars): ?bool
mysqli_result::fetch_object(string $class = 'stdClass', array $constructor_args = array (
)): object|false|null
0
IteratorAggregate Traversable
