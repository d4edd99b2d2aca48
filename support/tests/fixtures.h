// SPDX-License-Identifier: MIT
// Helpers shared by the tests of the support library.
#pragma once

#include <errno.h>
#include <stdlib.h>

#include "temporary_directory.h"

// Sets the program name shown in messages for one test.
struct program_name_guard {
    char *saved = program_invocation_name;
    explicit program_name_guard(const char *name) {
        program_invocation_name = const_cast<char *>(name);
    }
    ~program_name_guard() {
        program_invocation_name = saved;
    }
};
