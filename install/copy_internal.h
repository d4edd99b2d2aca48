// SPDX-License-Identifier: MIT
// What one file's copy carries from the decisions about an existing
// destination (copy.cpp) to the making of the copy (copy_make.cpp).
#pragma once

#include <sys/stat.h>

#include "copy.h"

struct copy_job {
    const char *source;
    const char *dest;
    dev_t device;
    const dir_ancestor *ancestors;
    const copy_options *options;
    bool named_by_caller;
    bool *copied_into_self;
    bool *rename_succeeded; // or null

    struct stat source_status;
    struct stat dest_status; // valid when the destination existed
    bool dest_is_new;
    char *backup_name; // owned; set when a backup rename was made
    bool backup_succeeded;
    const char *earlier_copy; // owned by copy_memory
};

// The names the caller gave to copy_path, for the two messages that show them.
extern const char *copy_top_source;
extern const char *copy_top_dest;

// Creates the copy, applies its attributes, undoes on failure.
[[nodiscard]] bool copy_node_make(copy_job *job);

// Undo after a failed creation: forgets the copy and puts a backup back.
// Returns false.
bool copy_node_undo(copy_job *job);
