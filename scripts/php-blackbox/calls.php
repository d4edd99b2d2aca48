<?php
// SPDX-License-Identifier: MIT
// One black-box round in a fresh php process: calls the functions and methods
// of one loaded extension with random arguments of every type, and now and
// then reads or writes a property of one of its objects.
//   php -n -d extension=X calls.php EXTENSION SEED CALLS LOG
// Before each call its name and arguments go to LOG, so a crash names its
// call. A result that is not of the declared return type adds a line
// "RETURN ...". At the end a line "calls N clean_errors M wrong_returns K"
// follows. The same seed draws the same calls.

[, $extension, $seed, $count, $log] = $argv;
mt_srand((int)$seed);
$log = fopen($log, 'w');
// Random names reach file functions (screen dumps): only the round's own
// folder may be touched.
ini_set('open_basedir', getcwd());

const INTS = [0, 1, -1, 2, 3, 10, 80, 255, 256, -255, 32767, 32768, -32768, -32769, 65535, 65536,
              0x7fffffff, 0x80000000, -0x80000000, -0x80000001, 0xffffffff, 0x100000000,
              0x100000001, 0x17fffffff, -0x100000000, PHP_INT_MAX, PHP_INT_MIN, PHP_INT_MIN + 1,
              0x7fffffff80000000, -0x7fffffff80000000];
const FLOATS = [0.0, -0.0, 0.5, -1.5, 1e10, -1e10, 1e300, NAN, INF, -INF, 2147483648.0, 9.3e18];
const STRINGS = ['', 'a', 'abc', "\0", "a\0b", '0', '1', '-1', '12', ' 12', '1e3', '0x1A',
                 '%s%n%x', "\xff\xfe\x80", 'é€😀', "\x1b[31m", '$<1000>', 'SELECT 1',
                 '/nonexistent/file', '.', '..', 'mmask', 'id'];

const SHORT_DELAYS = [-1, 0, 1, 2, -0x80000000, -0x80000001, -0x100000000, PHP_INT_MIN];

final class Stringy { public function __toString(): string { return 'stringy'; } }

// Live values the extension made (windows, panels, objects), some of them
// deleted later: every round mixes them into the arguments.
$made = [];
$closed_file = fopen('php://memory', 'r');
fclose($closed_file);
$others = [fopen('php://memory', 'r'), $closed_file, opendir('.'), new stdClass, new Stringy,
           function () { return 1; }, new ArrayObject([1])];

function random_string(): string
{
    if (mt_rand(0, 3))
        return STRINGS[mt_rand(0, count(STRINGS) - 1)];
    $n = [1, 3, 4, 7, 8, 16, 64, 1000, 70000][mt_rand(0, 8)];
    $s = '';
    for ($i = 0; $i < $n; $i++)
        $s .= chr(mt_rand(0, 255));
    return $s;
}

// On 32-bit PHP the 64-bit entries of INTS are floats: only the integers count.
$GLOBALS['ints'] = array_values(array_filter(INTS, 'is_int'));

function random_int_value(): int
{
    return match (mt_rand(0, 3)) {
        0 => mt_rand(-100, 100),
        1 => mt_rand(PHP_INT_MIN, PHP_INT_MAX),
        default => $GLOBALS['ints'][mt_rand(0, count($GLOBALS['ints']) - 1)],
    };
}

function random_array(int $depth): array
{
    $a = [];
    $keys = ['id', 'x', 'y', 'z', 'mmask', 0, 1, 'a'];
    for ($i = mt_rand(0, 6); $i > 0; $i--)
        $a[$keys[mt_rand(0, count($keys) - 1)]] = random_value('', $depth + 1);
    return $a;
}

// A value of the given type name most of the time (so calls get past the
// parser), anything at all otherwise.
function random_value(string $type, int $depth = 0)
{
    global $made, $others;
    if ($type !== '' && mt_rand(0, 3)) {
        foreach (explode('|', ltrim($type, '?')) as $t) {
            if (mt_rand(0, 1) === 0)
                continue;
            switch ($t) {
                case 'int': return random_int_value();
                case 'float': return FLOATS[mt_rand(0, count(FLOATS) - 1)];
                case 'string': return random_string();
                case 'bool': return (bool)mt_rand(0, 1);
                case 'array': return random_array($depth);
                case 'null': return null;
                case 'mixed': break;
                default:
                    if ($made && mt_rand(0, 2))
                        return $made[mt_rand(0, count($made) - 1)];
            }
        }
    }
    switch (mt_rand(0, 9)) {
        case 0: case 1: case 2: return random_int_value();
        case 3: return FLOATS[mt_rand(0, count(FLOATS) - 1)];
        case 4: return random_string();
        case 5: return $depth < 2 ? random_array($depth) : [];
        case 6: return mt_rand(0, 1) ? null : (bool)mt_rand(0, 1);
        case 7: return $others[mt_rand(0, count($others) - 1)];
        default:
            if ($made)
                return $made[mt_rand(0, count($made) - 1)];
            return null;
    }
}

// Connections may only ever reach this machine: host names are chosen from
// local ones whatever the round draws.
function argument_for(ReflectionParameter $p)
{
    if (preg_match('/host/i', $p->getName()))
        return ['localhost', '127.0.0.1', null, ''][mt_rand(0, 3)];
    if (preg_match('/socket/i', $p->getName()) && mt_rand(0, 1))
        return sys_get_temp_dir() . '/php-blackbox-none.sock';
    $type = $p->getType();
    return random_value($type === null ? '' : (string)$type);
}

function arguments_for(ReflectionFunctionAbstract $f): array
{
    $params = $f->getParameters();
    $n = count($params);
    $required = $f->getNumberOfRequiredParameters();
    $take = mt_rand(0, 9) ? mt_rand($required, $n) : mt_rand(0, $n + 2);
    $args = [];
    for ($i = 0; $i < $take; $i++)
        $args[] = isset($params[$i]) ? argument_for($params[$i]) : random_value('');
    return $args;
}

// An argument as the log shows it: short, one line.
function shown($value): string
{
    if (is_resource($value) || gettype($value) === 'resource (closed)')
        return get_resource_type($value) . '#' . get_resource_id($value);
    if (is_object($value))
        return get_class($value);
    if (is_array($value))
        return 'array(' . count($value) . ')';
    if (is_string($value))
        return strlen($value) > 20 ? 'string(' . strlen($value) . ')' : var_export($value, true);
    return var_export($value, true);
}

// Whether a result is of the return type the function declares (what
// php --re shows); untyped functions accept anything.
function declared_type_allows(ReflectionFunctionAbstract $f, $value): bool
{
    $type = $f->getReturnType();
    if ($type === null)
        return true;
    $names = $type instanceof ReflectionUnionType
        ? array_map(fn($t) => $t->getName(), $type->getTypes()) : [$type->getName()];
    if ($type->allowsNull())
        $names[] = 'null';
    foreach ($names as $name) {
        $fits = match ($name) {
            'mixed' => true, 'null', 'void' => $value === null, 'false' => $value === false,
            'true' => $value === true, 'bool' => is_bool($value), 'int' => is_int($value),
            'float' => is_float($value), 'string' => is_string($value), 'array' => is_array($value),
            'object' => is_object($value), 'static', 'self' => is_object($value),
            default => $value instanceof $name,
        };
        if ($fits)
            return true;
    }
    return false;
}

function remember($value): void
{
    global $made;
    if (is_resource($value) || is_object($value)) {
        $made[] = $value;
        if (count($made) > 40)
            array_splice($made, mt_rand(0, 39), 1);
    }
}

$reflection = new ReflectionExtension($extension);
$targets = [];
foreach ($reflection->getFunctions() as $function)
    $targets[] = [$function, null];
$classes = $reflection->getClasses();
foreach ($classes as $class) {
    foreach ($class->getMethods(ReflectionMethod::IS_PUBLIC) as $method)
        $targets[] = [$method, $class];
}

// One of the live objects of the class, else one made without its constructor
// when the class can have instances, else null.
function object_of(ReflectionClass $class): ?object
{
    global $made;
    $objects = array_values(array_filter($made, fn($m) => $m instanceof $class->name));
    if (!$objects && $class->isInstantiable())
        $objects = [$class->newInstanceWithoutConstructor()];
    return $objects ? $objects[mt_rand(0, count($objects) - 1)] : null;
}

// Reads or writes a property (declared or not) of an object of one of the
// extension's classes; handlers of the class see it.
function touch_property(array $classes): void
{
    $class = $classes[array_rand($classes)];
    $object = object_of($class);
    if ($object === null)
        return;
    $names = array_map(fn($p) => $p->getName(), $class->getProperties());
    $name = $names && mt_rand(0, 4) ? $names[mt_rand(0, count($names) - 1)] : random_string();
    if (mt_rand(0, 1))
        $value = $object->$name;
    else
        $object->$name = random_value('');
}
// Curses needs its screen for most calls to reach the library.
if ($extension === 'ncurses')
    ncurses_init();

set_error_handler(function () { $GLOBALS['warned'] = true; return true; });
$calls = 0;
$clean_errors = 0;
$wrong_returns = 0;
for ($i = 0; $i < (int)$count; $i++) {
    if ($classes && mt_rand(0, 19) === 0) {
        fwrite($log, "property\n");
        try {
            touch_property($classes);
        } catch (Throwable $e) {
            $clean_errors++;
        }
        $calls++;
        continue;
    }
    [$target, $class] = $targets[mt_rand(0, count($targets) - 1)];
    $args = arguments_for($target);
    // Sleeps get only short or out-of-range delays: a valid long one would
    // end the round by its time limit, not test anything.
    if (in_array($target->getName(), ['ncurses_napms', 'ncurses_delay_output'], true))
        $args = $args ? [SHORT_DELAYS[mt_rand(0, count(SHORT_DELAYS) - 1)]] : [];
    $name = ($class ? $class->getName() . '::' : '') . $target->getName();
    fwrite($log, "$name(" . implode(', ', array_map('shown', $args)) . ")\n");
    $GLOBALS['warned'] = false;
    $refs = [];
    foreach ($args as $k => $v)
        $refs[$k] = &$args[$k];
    $thrown = false;
    try {
        if ($class === null) {
            $result = $target->invokeArgs($refs);
        } elseif ($target->isStatic()) {
            $result = $target->invokeArgs(null, $refs);
        } elseif ($target->isConstructor()) {
            $result = $class->isInstantiable() ? $class->newInstanceArgs($args) : null;
        } else {
            $object = object_of($class);
            if ($object === null)
                continue;
            $result = $target->invokeArgs($object, $refs);
        }
        remember($result);
    } catch (Throwable $e) {
        $thrown = true;
    }
    $calls++;
    if ($thrown || $GLOBALS['warned'])
        $clean_errors++;
    $constructed = $target instanceof ReflectionMethod && $target->isConstructor();
    if (!$thrown && !$constructed && !declared_type_allows($target, $result)) {
        $wrong_returns++;
        fwrite($log, "RETURN $name gave " . shown($result) . ', not ' . $target->getReturnType() . "\n");
    }
}
restore_error_handler();
if ($extension === 'ncurses')
    @ncurses_end();
fwrite($log, "calls $calls clean_errors $clean_errors wrong_returns $wrong_returns\n");
