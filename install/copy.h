// SPDX-License-Identifier: MIT
// The copy engine: copies one file of any type (a directory with its contents
// when asked) from a source name to a destination name, under the control of a
// copy_options record. Every failure is reported on standard error as it
// happens; the functions return whether the copy succeeded.
#pragma once

#include <stdint.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "copy_options.h"

struct hash_table;

// Copies source to dest. dest_known_absent skips examining the destination.
// *copied_into_self tells that a directory was copied into itself;
// *rename_succeeded (may be null) that move mode finished by a rename. With
// made_fd, a regular file the copy made is left open there for the caller, who
// closes it (-1 when none was made).
[[nodiscard]] bool copy_path(const char *source, const char *dest, bool dest_known_absent,
                             const copy_options *options, bool *copied_into_self,
                             bool *rename_succeeded, int *made_fd = nullptr);

// The process-wide memory of what has been copied where, created once before
// the first copy (ends the process when memory runs out).
void copy_memory_create();
// Frees it again (for tests; the engine never does).
void copy_memory_free();

// Remembers that the file (inode, device) was copied to dest. Returns the name
// of an earlier copy of the same file (nothing is stored then), or null.
const char *remember_copy(const char *dest, uint64_t inode, uint64_t device);
// The name an earlier copy of (inode, device) went to, or null.
const char *find_copy(uint64_t inode, uint64_t device);
// Forgets the copy of (inode, device), if any.
void forget_copy(uint64_t inode, uint64_t device);

// Entry of the created_names and seen_sources tables.
struct name_identity {
    char *name; // owned
    uint64_t inode;
    uint64_t device;
};

// A new table of name_identity entries for created_names or seen_sources;
// ends the process when memory runs out. Freed with hash_table_free.
[[nodiscard]] hash_table *name_table_create();

// Adds name with the identity of status (lstat of name when status is null;
// nothing is added when that fails). Does nothing without a table.
void note_name(hash_table *table, const char *name, const struct stat *status);

// Whether an entry equal to (name, status) was noted; false without a table.
[[nodiscard]] bool name_was_noted(const hash_table *table, const char *name,
                                  const struct stat *status);
