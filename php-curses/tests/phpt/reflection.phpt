--TEST--
What php --re and php --ri show: types, defaults, references, versions
--FILE--
<?php
$types = fn(string $f) => array_map(fn($p) => [$p->getName(), (string)$p->getType(), $p->isPassedByReference(),
                                               $p->isOptional() ? $p->getDefaultValue() : '-'],
                                    (new ReflectionFunction($f))->getParameters());
var_dump($types('ncurses_waddstr') === [['window', '', false, '-'], ['str', 'string', false, '-'],
                                         ['n', 'int', false, 0]]);
var_dump($types('ncurses_getmaxyx') === [['window', '', false, '-'], ['y', 'mixed', true, '-'],
                                          ['x', 'mixed', true, '-']]);
foreach (['ncurses_move', 'ncurses_has_colors', 'ncurses_inch', 'ncurses_timeout', 'ncurses_newwin',
          'ncurses_slk_init'] as $f)
    echo $f, ': ', (string)(new ReflectionFunction($f))->getReturnType(), "\n";

ob_start();
(new ReflectionExtension('ncurses'))->info();
$info = ob_get_clean();
$version = phpversion('ncurses');
var_dump(preg_match('/^\d+\.\d+/', $version) === 1);
var_dump(str_contains($info, "extension version => $version"));
var_dump(preg_match('/ncurses library version => ncurses \d+\.\d+/', $info) === 1);
--EXPECT--
bool(true)
bool(true)
ncurses_move: int|false
ncurses_has_colors: bool
ncurses_inch: string|false
ncurses_timeout: ?false
ncurses_newwin: 
ncurses_slk_init: int
bool(true)
bool(true)
bool(true)
