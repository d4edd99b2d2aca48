--TEST--
Wrong resources, missing and mistyped arguments, unknown terminals
--FILE--
<?php
require __DIR__ . '/../lib.php';
require __DIR__ . '/functions.inc';

$stream = fopen('php://memory', 'r');

// A resource of another type: the host's error names the expected type.
foreach (FUNCTIONS as $name => $shape) {
    if (strpbrk($shape, 'rPN') === false)
        continue;
    $type = ($shape[0] === 'r') ? 'ncurses_window' : 'ncurses_panel';
    [$result, $warnings, $thrown] = t_call(fn() => call_with("ncurses_$name", shape_args($shape, $stream)));
    t_check("$name given a stream", $thrown instanceof TypeError && $warnings === []
            && $thrown->getMessage() === "ncurses_$name(): supplied resource is not a valid $type resource",
            var_export([$result, $warnings, $thrown?->getMessage()], true));
}

// Too few arguments and wrong types: the parser refuses before the guard.
foreach (FUNCTIONS as $name => $shape) {
    $required = strpos($shape, '|') === false ? strlen($shape) : strpos($shape, '|');
    if ($required === 0)
        continue;
    $args = array_slice(shape_args($shape, $stream), 0, $required - 1);
    [$result, $warnings, $thrown] = t_call(fn() => call_with("ncurses_$name", $args));
    t_check("$name with too few arguments", $thrown instanceof ArgumentCountError && $warnings === [],
            var_export([$result, $warnings, $thrown?->getMessage()], true));

    $codes = str_split(str_replace('|', '', $shape));
    $at = null;
    foreach ($codes as $i => $code) {
        if (strpbrk($code, 'zZ') === false) {
            $at = $i;
            break;
        }
    }
    if ($at === null)
        continue;
    $args = shape_args($shape, $stream);
    $args[$at] = $codes[$at] === 'a' ? 5 : [1];
    [$result, $warnings, $thrown] = t_call(fn() => call_with("ncurses_$name", $args));
    t_check("$name with a wrong argument type", $thrown instanceof TypeError
            && !($thrown instanceof ArgumentCountError) && $warnings === []
            && str_contains($thrown->getMessage(), 'Argument #' . ($at + 1)),
            var_export([$result, $warnings, $thrown?->getMessage()], true));
}

// Panel neighbours take null (then the guard applies) or a panel.
[$result, $warnings] = t_call(fn() => ncurses_panel_above(null));
t_check('panel_above(null) applies the guard', $result === false && $warnings === guard_warning('panel_above'));
[$result, $warnings] = t_call(fn() => ncurses_panel_below(null));
t_check('panel_below(null) applies the guard', $result === false && $warnings === guard_warning('panel_below'));

// A file name with a zero byte would silently name a shorter path.
[$result, $warnings, $thrown] = t_call(fn() => ncurses_scr_dump("/tmp/a\0b"));
t_check('scr_dump refuses a zero byte in the name', $thrown instanceof ValueError, var_export($thrown?->getMessage(), true));

// A terminal curses does not know: a warning and false, not the end of php.
putenv('TERM=vardel-no-such-terminal');
[$result, $warnings, $thrown] = t_call(fn() => ncurses_init());
t_check('ncurses_init on an unknown terminal', $result === false && count($warnings) === 1
        && $warnings[0][0] === E_WARNING && $thrown === null, var_export([$result, $warnings], true));
t_check('no STDSCR after a failed start', !defined('STDSCR'));
[$result, $warnings] = t_call(fn() => ncurses_refresh());
t_check('still not started after a failed start', $result === false && $warnings === guard_warning('refresh'));

t_finish();
--EXPECTF--
%d passed, 0 failed
