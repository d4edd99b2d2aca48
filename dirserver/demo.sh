#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the sample SLAPI plug-in against the staged header, then lets slapi-config-check
# load it from a small configuration and show what it registered and wrote back.
#   dirserver/demo.sh STAGE BUILD
set -u
stage=${1:?usage: demo.sh STAGE BUILD}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plugin="$work/sample-plugin.so"
echo "== building the sample plug-in: cc -shared -fPIC -I $stage/include/vardel"
if ! cc -shared -fPIC -Wall -I "$stage/include/vardel" -o "$plugin" "$here/sample/sample-plugin.c"; then
    echo "(no compiler: using the staged build of it)"
    plugin="$stage/lib/slapi/sample-plugin.so"
fi

# A plug-in cut short, as while a package is being unpacked: reported, never loaded.
head -c 4000 "$plugin" > "$work/cut-plugin.so"

cat > "$work/server.conf" <<CONF
database main
suffix "dc=example,dc=org"
plugin preoperation $plugin sample_bind_note_init audit "log level 2"
plugin EXTENDEDOP $plugin sample_echo_init
plugin postoperation $plugin sample_missing_init
plugin object $work/no-such-plugin.so init
plugin object $work/cut-plugin.so sample_echo_init
plugin preoperation $plugin
CONF
echo "== configuration"
cat "$work/server.conf"
echo "== $stage/bin/slapi-config-check -e server.conf (messages, then the values written back)"
"$stage/bin/slapi-config-check" -e "$work/server.conf" 2>&1
echo "== exit status $? (1: some lines failed, as they were meant to)"
exit 0
