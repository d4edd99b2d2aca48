// SPDX-License-Identifier: MIT
// test: evaluates the expression in its operands; the answer is the exit status.
#include "diagnostics.h"
#include "test.h"

int main(int argc, char **argv) {
    // Most runs end without a message: load the locale only when one is due.
    start_tool(2, locale_start::when_needed);
    return evaluate_test(argc, argv, stderr);
}
