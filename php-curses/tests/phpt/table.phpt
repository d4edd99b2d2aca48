--TEST--
The function table and its argument information
--FILE--
<?php
require __DIR__ . '/../lib.php';
require __DIR__ . '/functions.inc';

// The function table and its argument information.
$functions = get_extension_funcs('ncurses');
t_same('the extension has 160 functions', 160, count($functions));
t_same('every function of the table is there', [],
       array_values(array_diff(array_map(fn($n) => "ncurses_$n", array_keys(FUNCTIONS)), $functions)));
foreach (FUNCTIONS as $name => $shape) {
    $f = new ReflectionFunction("ncurses_$name");
    $codes = str_split(str_replace('|', '', $shape));
    $by_ref = array_map(fn($p) => $p->isPassedByReference(), $f->getParameters());
    t_same("$name parameters and references", array_map(fn($c) => $c === 'Z', $shape === '' ? [] : $codes),
           $by_ref);
    $optional = strpos($shape, '|');
    t_same("$name required parameters", $optional === false ? strlen($shape) : $optional,
           $f->getNumberOfRequiredParameters());
}

t_finish();
--EXPECTF--
%d passed, 0 failed
