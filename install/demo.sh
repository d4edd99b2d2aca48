#!/bin/sh
# SPDX-License-Identifier: MIT
# install on real files of this machine: a directory tree, files with their
# leading directories, a second run that keeps a numbered backup.
set -eu
stage=$1
build=$2
install=$(cd "$stage" && pwd)/lib/vardel/bin/install
root=$build/demo/root
rm -rf "$root"
mkdir -p "$root"

show() {
    printf '$ %s\n' "$*"
    "$@"
}

cd "$root"
echo "(in $root)"
show "$install" -d -v -m 755 usr/share/doc/vardel var/lib/vardel
show "$install" -D -v -m 644 /etc/os-release usr/share/doc/vardel/os-release
show "$install" -D -v -m 640 /etc/passwd etc/vardel/passwd.sample
show "$install" -v -m 755 "$install" usr/share/doc/vardel/
echo "-- the same again, twice, keeping numbered backups:"
show "$install" -D -v -m 644 --backup=numbered /etc/os-release usr/share/doc/vardel/os-release
show "$install" -D -v -m 644 --backup=numbered /etc/os-release usr/share/doc/vardel/os-release
echo "-- the resulting tree:"
find . -mindepth 1 | sort | while read -r name; do
    printf '%s %s\n' "$(stat -c '%A' "$name")" "$name"
done
