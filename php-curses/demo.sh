#!/bin/sh
# SPDX-License-Identifier: MIT
# Shows the ncurses extension in a real php: a bordered window, a panel and a
# status line, until a key is pressed. Without a terminal it only loads the
# extension and says so.
set -eu
stage=$1
extension=$(echo "$stage"/lib/php/*/ncurses.so)
here=$(cd "$(dirname "$0")" && pwd)
php=$(command -v php8.2 || command -v php)
"$php" -n -d extension="$extension" -r \
    'printf("ncurses extension loaded: %d functions\n", count(get_extension_funcs("ncurses")));'
if [ -t 0 ] && [ -t 1 ] && [ -n "${TERM-}" ] && [ "${TERM-}" != dumb ]; then
    "$php" -n -d extension="$extension" "$here/demo.php"
else
    echo "no terminal attached: skipping the curses screen"
fi
