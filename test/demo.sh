#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the staged test on real files and expressions of this machine and shows
# each expression with its exit status (0 true, 1 false, 2 error).
stage=$1
test=$stage/lib/vardel/bin/test
[ -x "$test" ] || { echo "demo: $test is missing (run make first)" >&2; exit 1; }

# The expression as one would type it in a shell.
shown() {
    for operand in "$@"; do
        case $operand in
        '' | *[!A-Za-z0-9/._=!+-]*) printf " '%s'" "$operand" ;;
        *) printf ' %s' "$operand" ;;
        esac
    done
}

show() {
    "$test" "$@"
    status=$?
    printf '  test%-50s -> %s\n' "$(shown "$@")" "$status"
}

echo "files of this machine:"
show -d /
show -f /etc/passwd
show -r /etc/shadow
show -x /bin/sh
show -h /bin
show -L /lib64/ld-linux-x86-64.so.2
show -c /dev/null
show -b /dev/null
show -u /usr/bin/passwd
show -k /tmp
show -e /nonexistent
show -s /etc/hostname
show /etc/passwd -nt /etc/hostname
show /etc/passwd -ef /etc/../etc/passwd
show -t 0
echo "strings and integers:"
show abc = abc
show 99999999999999999999 -gt 4294967296
show -l "$(uname -n)" -ge 1
show "" -o ! -z x
show "(" -d /tmp -a -w /tmp ")" -o -e /nonexistent
echo "errors (message on standard error):"
show 1.5 -lt 2 2>&1
show a b c d 2>&1
show "(" x 2>&1
exit 0
