--TEST--
The start guard and the functions that parse nothing
--FILE--
<?php
require __DIR__ . '/../lib.php';
require __DIR__ . '/functions.inc';

// The start guard: every function without a resource argument.
$stream = fopen('php://memory', 'r');
foreach (FUNCTIONS as $name => $shape) {
    if ($name === 'init' || $name === 'slk_init' || strpbrk($shape, 'rP') !== false)
        continue;
    $args = shape_args($shape, null);
    [$result, $warnings, $thrown] = t_call(fn() => call_with("ncurses_$name", $args));
    t_check("$name before ncurses_init",
            $result === false && $thrown === null && $warnings === guard_warning($name),
            var_export([$result, $warnings, $thrown?->getMessage()], true));
}

// Curses takes the soft-label format only before the screen is made.
[$result, $warnings] = t_call(fn() => ncurses_slk_init(9));
t_check('slk_init before ncurses_init: curses refuses a bad format', $result === -1 && $warnings === []);

// Functions with no arguments parse nothing: surplus arguments are ignored.
foreach (['refresh', 'getch', 'standout', 'inch', 'termname'] as $name) {
    [$result, $warnings, $thrown] = t_call(fn() => call_user_func("ncurses_$name", 1, 2, 3));
    t_check("$name with surplus arguments", $thrown === null && $result === false
            && $warnings === guard_warning($name), var_export([$result, $thrown?->getMessage()], true));
}

t_finish();
--EXPECTF--
%d passed, 0 failed
