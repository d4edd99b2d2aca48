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

// Entry of the created_names and seen_sources tables.
struct name_identity {
    char *name; // owned
    uint64_t inode;
    uint64_t device;
};

// One source directory being copied around the current entry; innermost first.
struct dir_ancestor {
    uint64_t inode;
    uint64_t device;
    const dir_ancestor *next;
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

// Whether an existing destination may be replaced by source. *return_now: the
// engine has nothing to do; *remove_source: in move mode, remove the source.
[[nodiscard]] bool check_same_file(const char *source, const struct stat *source_status,
                                   const char *dest, const struct stat *dest_status,
                                   const copy_options *options, bool *return_now,
                                   bool *remove_source);

// Asks on standard error whether to overwrite dest; true for a yes on input.
[[nodiscard]] bool ask_overwrite(const char *dest, const struct stat *dest_status);

// In move mode: true when dest is to be left alone (policy, or a declined question).
[[nodiscard]] bool move_declined(const copy_options *options, const char *dest,
                                 const struct stat *dest_status);

// "source -> dest" on standard output, with the backup name when there is one.
void report_copy(const char *source, const char *dest, const char *backup);

// Copies source to dest. dest_known_absent skips examining the destination.
// *copied_into_self tells that a directory was copied into itself;
// *rename_succeeded (may be null) that move mode finished by a rename.
[[nodiscard]] bool copy_path(const char *source, const char *dest, bool dest_known_absent,
                             const copy_options *options, bool *copied_into_self,
                             bool *rename_succeeded);

// One file of a copy: device is that of the directory holding the entry (0 at
// the top), ancestors the source directories around it, named_by_caller true
// for the caller's own operands.
[[nodiscard]] bool copy_node(const char *source, const char *dest, bool dest_is_new, dev_t device,
                             const dir_ancestor *ancestors, const copy_options *options,
                             bool named_by_caller, bool *copied_into_self, bool *rename_succeeded);

// Copies every entry of source_dir into dest_dir; every entry is tried even
// after a failure. Returns whether all succeeded.
[[nodiscard]] bool copy_directory_entries(const char *source_dir, const char *dest_dir,
                                          bool dest_is_new, const struct stat *source_dir_status,
                                          const dir_ancestor *ancestors,
                                          const copy_options *options, bool *copied_into_self);
