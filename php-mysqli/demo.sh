#!/bin/sh
# SPDX-License-Identifier: MIT
# Starts a private MariaDB master and replica, runs demo.php with the staged
# extension only, and stops the servers again.
set -eu
stage=$1
here=$(cd "$(dirname "$0")" && pwd)
extension=$(echo "$stage"/lib/php/*/mysqli.so)
php=$(command -v php8.2 || command -v php)
exec /usr/bin/python3 "$here/tests/mysqld.py" --replica -- \
    "$php" -n -d "extension=$extension" "$here/demo.php"
