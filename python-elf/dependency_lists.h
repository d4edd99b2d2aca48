// SPDX-License-Identifier: MIT
// inspect's result as the interpreter's objects: the requirements and the
// provisions as lists of entry tuples, each entry once, in the order first
// found, built from shared and cached objects where the texts repeat.
#pragma once

#include "host.h"
#include "inspect.h"

#include <cstddef>
#include <cstdint>

// Objects made from the texts of one ELF object, by where the texts lie in
// its string tables (which stay put until the object is released): a
// library's name comes back once per version it is asked for.
struct text_cache {
    static constexpr size_t slots = 32;
    PyObject *(*make)(const char *);
    uint32_t used = 0; // a bit for each slot that holds a value
    const char *keys[slots];
    PyObject *values[slots];
    static_assert(slots <= 32, "one bit of `used` for each slot");

    explicit text_cache(PyObject *(*maker)(const char *)) : make(maker) {}
    text_cache(const text_cache &) = delete;
    text_cache &operator=(const text_cache &) = delete;
    ~text_cache();
};

// Makers for the caches: a text (None for null), and a tuple of one text.
PyObject *text_or_none(const char *text);
PyObject *single_text(const char *text);

struct dependency_lists {
    host_unique_list requirements;
    host_unique_list provisions;
    text_cache names{text_or_none};
    text_cache versions{single_text};
};

// Makes the objects every inspection shares; once, when the module loads.
// False with the exception set on failure.
[[nodiscard]] bool dependency_lists_start();

// The sink that fills `lists` (whose lists are null when they could not be
// made); it fails with the exception set.
[[nodiscard]] dependency_sink dependency_lists_sink(dependency_lists &lists);
