// SPDX-License-Identifier: MIT
// The condition test tool: evaluates one command line and answers with a status.
#pragma once

#include <stdio.h>

// Status of test for the argument vector (element 0 the program name as
// invoked): 0 when the expression is true, 1 when false, 2 after a syntax error
// or when nesting exhausts the stack, with "NAME: message" written to messages.
// Nothing is left behind either way, so the evaluation can be run again.
[[nodiscard]] int evaluate_test(int argc, char **argv, FILE *messages);
