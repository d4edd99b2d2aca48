dnl SPDX-License-Identifier: MIT
dnl The mysqli extension without CMake: phpize && ./configure && make && make test.
m4_include([../cmake/php-extension.m4])

PHP_ARG_WITH([mysqli], [for the mysqli extension],
  [AS_HELP_STRING([--with-mysqli], [the mysqli extension, over MariaDB Connector/C])],
  [yes])

if test "$PHP_MYSQLI" != no; then
  VARDEL_PHP_EXTENSION([mysqli], [core module], [libmariadb])
fi
