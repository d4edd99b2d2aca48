--TEST--
mysqli: every method has its mysqli_* function, with the object as the first argument
--EXTENSIONS--
mysqli
--FILE--
<?php
// Methods that are not calls on an object of theirs, and functions named otherwise.
$own = ['__construct', 'init', 'poll', 'getIterator', 'next', 'set_opt', 'escape_string', 'free', 'close', 'free_result'];
$renamed = ['mysqli_stmt::execute' => 'mysqli_stmt_execute', 'mysqli::stmt_init' => 'mysqli_stmt_init', 'mysqli::prepare' => 'mysqli_prepare'];
$missing = [];
foreach (['mysqli' => 'mysqli_', 'mysqli_result' => 'mysqli_', 'mysqli_stmt' => 'mysqli_stmt_'] as $class => $prefix) {
    foreach ((new ReflectionClass($class))->getMethods() as $method) {
        if (in_array($method->name, $own, true))
            continue;
        $function = $renamed["$class::{$method->name}"] ?? $prefix . $method->name;
        if (!function_exists($function)) {
            $missing[] = "$class::{$method->name}";
            continue;
        }
        $f = new ReflectionFunction($function);
        if ($f->getNumberOfParameters() != $method->getNumberOfParameters() + 1
            || (string)$f->getParameters()[0]->getType() !== $class)
            $missing[] = "$class::{$method->name} differs from $function";
    }
}
var_dump($missing);
foreach (['mysqli_free_result', 'mysqli_escape_string', 'mysqli_set_opt', 'mysqli_execute', 'mysqli_stmt_close'] as $function)
    echo $function, ' ', function_exists($function) ? 'yes' : 'no', "\n";
?>
--EXPECT--
array(0) {
}
mysqli_free_result yes
mysqli_escape_string yes
mysqli_set_opt yes
mysqli_execute yes
mysqli_stmt_close yes
