// SPDX-License-Identifier: MIT
// Making a directory together with its missing ancestors, one component at a
// time relative to the working directory (saved and restored through savewd).
#pragma once

#include <stddef.h>
#include <sys/types.h>

#include "savewd.h"

// Makes the directory named by component (relative to the working directory);
// whole is the name up to and including it. Returns 0 made and readable, 1 made
// but perhaps not readable, -1 failed with errno.
using ancestor_maker = int (*)(const char *whole, const char *component, void *arg);

// Called with the whole name after the last directory was made.
using directory_announcer = void (*)(const char *name, void *arg);

// Makes (with maker) and enters every component of name but the last. Returns
// the offset of the last component, -1 with errno, or -2 when a child does the
// work. The name is modified while it runs; on -1 it stays cut after the
// component that failed.
[[nodiscard]] ptrdiff_t make_ancestors(char *name, savewd *wd, ancestor_maker maker, void *arg);

// What make_directory_path makes, and how it finishes the directory.
struct directory_request {
    ancestor_maker maker;         // or null: the ancestors must exist
    void *arg;                    // for maker and announce
    mode_t mode;                  // of the directory
    directory_announcer announce; // or null
    mode_t mentioned;             // only these bits are set on a directory that exists already
    uid_t owner;                  // all ones: unchanged
    gid_t group;                  // all ones: unchanged
    bool keep_existing;           // an existing directory is left as it is
};

// Makes dir (and, with a maker, its missing ancestors) and gives it the mode,
// owner and group of wanted. Reports failures; returns success.
[[nodiscard]] bool make_directory_path(char *dir, savewd *wd, const directory_request *wanted);

// The same with every value of the record given on its own (as the unit tests
// spell them out).
[[nodiscard]] inline bool make_directory_path(char *dir, savewd *wd, ancestor_maker maker,
                                              void *arg, mode_t mode, directory_announcer announce,
                                              mode_t mentioned, uid_t owner, gid_t group,
                                              bool keep_existing) {
    directory_request wanted{maker, arg, mode, announce, mentioned, owner, group, keep_existing};
    return make_directory_path(dir, wd, &wanted);
}
