// SPDX-License-Identifier: MIT
// Functions of the test copy of the extension only.
#pragma once

#ifdef MYSQLI_TEST_HOOKS
#include "php_mysqli.h"

extern const zend_function_entry mysqli_test_functions[];
#endif
