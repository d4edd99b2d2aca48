# SPDX-License-Identifier: MIT
# Sourced by the tests here: check NAME COMMAND... runs the command, prints ok or FAIL
# with the name, and remembers a failure for the test's exit status.
failed=0
check() {
    name=$1
    shift
    if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failed=1; fi
}
