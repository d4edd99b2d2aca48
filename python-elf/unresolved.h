// SPDX-License-Identifier: MIT
// Whether the dynamic loader can load a file with every symbol bound at
// once. The loading happens in a child process, so nothing of the file ever
// runs in or stays in the caller's process.
#pragma once

#include "elf_file.h"

#include <cstddef>

// What the check found. When `loaded` is false, `message` (size bytes, not
// terminated, owned by the record) says why.
struct load_report {
    bool loaded = true;
    bool out_of_memory = false; // the message could not be stored
    char *message = nullptr;
    size_t size = 0;

    load_report() = default;
    load_report(const load_report &) = delete;
    load_report &operator=(const load_report &) = delete;
    ~load_report();
};

// Loads `path` in a child. An os_error result when the pipe or the child
// cannot be made; otherwise ok with the report filled in.
[[nodiscard]] scan_result load_check(const char *path, load_report &report);
