<?php
// Everything that needs no terminal: the function table and its argument
// information, the start guard, resource checks and parameter errors.
require __DIR__ . '/lib.php';

// Argument shapes: l int, s string, p file name, b bool, z any, Z by reference,
// a array, r window, P panel, P! panel or null, | optional from here.
const FUNCTIONS = [
    'init' => '', 'end' => '',
    'attrset' => 'l', 'attron' => 'l', 'attroff' => 'l', 'standout' => '', 'standend' => '',
    'color_set' => 'l', 'bkgd' => 'l', 'bkgdset' => 'l', 'addch' => 'l', 'addstr' => 's',
    'addnstr' => 'sl', 'addchstr' => 's', 'addchnstr' => 'sl', 'echochar' => 'l', 'insch' => 'l',
    'insstr' => 's', 'hline' => 'll', 'vline' => 'll', 'border' => 'llllllll', 'move' => 'll',
    'mvaddch' => 'lll', 'mvaddstr' => 'lls', 'mvaddnstr' => 'llsl', 'mvaddchstr' => 'lls',
    'mvaddchnstr' => 'llsl', 'mvgetch' => 'll', 'mvinch' => 'll', 'mvdelch' => 'll',
    'mvhline' => 'llll', 'mvvline' => 'llll', 'clear' => '', 'erase' => '', 'clrtoeol' => '',
    'clrtobot' => '', 'delch' => '', 'insertln' => '', 'deleteln' => '', 'insdelln' => 'l',
    'scrl' => 'l', 'refresh' => '', 'getch' => '', 'timeout' => 'l',

    'cbreak' => '', 'nocbreak' => '', 'raw' => '', 'noraw' => '', 'echo' => '', 'noecho' => '',
    'nl' => '', 'nonl' => '', 'savetty' => '', 'resetty' => '', 'def_shell_mode' => '',
    'def_prog_mode' => '', 'reset_shell_mode' => '', 'reset_prog_mode' => '', 'flushinp' => '',
    'beep' => '', 'flash' => '', 'doupdate' => '', 'baudrate' => '', 'termattrs' => '',
    'qiflush' => '', 'noqiflush' => '', 'filter' => '', 'isendwin' => '', 'has_il' => '',
    'has_ic' => '', 'halfdelay' => 'l', 'curs_set' => 'l', 'delay_output' => 'l', 'napms' => 'l',
    'typeahead' => 'l', 'ungetch' => 'l', 'has_key' => 'l', 'vidattr' => 'l',
    'use_extended_names' => 'l', 'use_env' => 'l', 'keyok' => 'll', 'mvcur' => 'llll',
    'define_key' => 'sl', 'putp' => 's', 'start_color' => '', 'has_colors' => '',
    'can_change_color' => '', 'use_default_colors' => '', 'assume_default_colors' => 'll',
    'init_pair' => 'lll', 'init_color' => 'llll', 'slk_init' => 'l', 'slk_set' => 'lsl',
    'slk_refresh' => '', 'slk_noutrefresh' => '', 'slk_clear' => '', 'slk_restore' => '',
    'slk_touch' => '', 'slk_attr' => '', 'slk_attrset' => 'l', 'slk_attron' => 'l',
    'slk_attroff' => 'l', 'slk_color' => 'l', 'scr_dump' => 'p', 'scr_restore' => 'p',
    'scr_init' => 'p', 'scr_set' => 'p',

    'wstandout' => 'r', 'wstandend' => 'r', 'wattrset' => 'rl', 'wattron' => 'rl',
    'wattroff' => 'rl', 'wcolor_set' => 'rl', 'waddch' => 'rl', 'waddstr' => 'rs|l',
    'mvwaddstr' => 'rlls', 'wmove' => 'rzz', 'wgetch' => 'r', 'whline' => 'rll', 'wvline' => 'rll',
    'wborder' => 'rllllllll', 'wclear' => 'r', 'werase' => 'r', 'wrefresh' => 'r',
    'wnoutrefresh' => 'r', 'keypad' => 'rb', 'meta' => 'rb', 'getmaxyx' => 'rZZ', 'getyx' => 'rZZ',
    'newwin' => 'llll', 'newpad' => 'll', 'delwin' => 'r', 'pnoutrefresh' => 'rllllll',
    'prefresh' => 'rllllll', 'new_panel' => 'r', 'del_panel' => 'P', 'panel_window' => 'P',
    'panel_above' => 'N', 'panel_below' => 'N', 'replace_panel' => 'Pr', 'move_panel' => 'Pll',
    'top_panel' => 'P', 'bottom_panel' => 'P', 'show_panel' => 'P', 'hide_panel' => 'P',
    'update_panels' => '',

    'getmouse' => 'Z', 'ungetmouse' => 'a', 'mousemask' => 'lZ', 'mouseinterval' => 'l',
    'mouse_trafo' => 'ZZb', 'wmouse_trafo' => 'rZZb', 'pair_content' => 'lZZ',
    'color_content' => 'lZZZ', 'instr' => 'Z', 'inch' => '', 'killchar' => '', 'erasechar' => '',
    'longname' => '', 'termname' => '',
];

function shape_args(string $shape, $resource): array
{
    $args = [];
    foreach (str_split(str_replace('|', '', $shape)) as $code) {
        $args[] = match ($code) {
            'l' => 1, 's' => 'x', 'p' => '/nonexistent/dump', 'b' => true, 'z', 'Z' => 0,
            'a' => ['x' => 1], 'r', 'P', 'N' => $resource,
        };
    }
    return $args;
}

function call_with(string $function, array $args)
{
    $refs = [];
    foreach ($args as $i => $value)
        $refs[$i] = $value;
    $list = [];
    foreach ($refs as $i => &$value)
        $list[] = &$value;
    return $function(...$list);
}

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

// Constants a curses user expects; STDSCR only once curses started.
foreach (['NCURSES_COLOR_RED' => 1, 'NCURSES_COLOR_WHITE' => 7, 'NCURSES_KEY_DOWN' => 258,
          'NCURSES_KEY_F1' => 265, 'NCURSES_KEY_F12' => 276, 'NCURSES_KEY_MOUSE' => 409,
          'NCURSES_A_BOLD' => 1 << 21, 'NCURSES_A_REVERSE' => 1 << 18, 'NCURSES_A_STANDOUT' => 1 << 16,
          'NCURSES_BUTTON1_PRESSED' => 2, 'NCURSES_BUTTON1_CLICKED' => 4] as $constant => $value)
    t_same("constant $constant", $value, defined($constant) ? constant($constant) : null);
t_check('STDSCR is not defined before ncurses_init', !defined('STDSCR'));
t_check('line-drawing constants come with ncurses_init', !defined('NCURSES_ACS_HLINE'));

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
