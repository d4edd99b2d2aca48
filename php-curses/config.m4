dnl SPDX-License-Identifier: MIT
dnl The ncurses extension without CMake: phpize && ./configure && make && make test.
m4_include([../cmake/php-extension.m4])

PHP_ARG_WITH([ncurses], [for the ncurses extension],
  [AS_HELP_STRING([--with-ncurses], [the ncurses extension, over the wide-character ncurses and its panels])],
  [yes])

if test "$PHP_NCURSES" != no; then
  VARDEL_PHP_EXTENSION([ncurses], [sources], [ncursesw panelw])
fi
