#!/bin/sh
# SPDX-License-Identifier: MIT
# Starts a private MariaDB master and replica, runs demo.php with the staged
# extension only, and stops the servers again.
#   php-mysqli/demo.sh [STAGE]   (default: the tree's build/stage, as make stages it)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
stage=${1:-$here/../build/stage}
extension=$(echo "$stage"/lib/php/*/mysqli.so)
if [ ! -f "$extension" ]; then
    echo "demo.sh: no mysqli.so under $stage/lib/php: run make first" >&2
    exit 1
fi
php=$(command -v php8.2 || command -v php)
exec /usr/bin/python3 "$here/tests/mysqld.py" --replica -- \
    "$php" -n -d "extension=$extension" "$here/demo.php"
