// SPDX-License-Identifier: MIT
// Inside the copy engine: the record one file's copy carries from step to step,
// and the steps that copy_node (copy.cpp) runs in order. Not for callers of the
// engine.
#pragma once

#include <stdint.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "copy.h"

// One source directory being copied around the current entry; innermost first.
struct dir_ancestor {
    uint64_t inode;
    uint64_t device;
    const dir_ancestor *next;
};

// The names the caller gave to copy_path, for the two messages that show them.
struct copy_top_names {
    const char *source;
    const char *dest;
};

// How one step of a copy ended.
enum class step {
    next,      // go on with the next step
    succeeded, // the copy is finished
    failed,    // the copy failed; what is done stays
    undo,      // the copy failed; forget it and put a backup back
};

// One file's copy.
struct copy_job {
    // Given by the caller.
    const char *source;
    const char *dest;
    dev_t device; // of the directory holding the entry; 0 at the top
    const dir_ancestor *ancestors;
    const copy_options *options;
    const copy_top_names *top;
    bool named_by_caller;
    bool *copied_into_self;
    bool *rename_succeeded; // or null
    int *made_fd;           // or null: receives the regular file made, open, for the caller

    // What the steps find and decide.
    struct stat source_status;
    struct stat dest_status; // valid when the destination existed
    bool dest_is_new;
    char *backup_name; // owned; the old destination's name, when a backup was made
    // The backup is a second link to the old destination, which stays in place
    // until the copy is renamed over it.
    bool backup_is_link;
    // A regular copy replacing the destination is made under a temporary name
    // and renamed over it.
    bool replace_by_rename;
    const char *earlier_copy; // owned by the copy memory

    // Set while the copy is made.
    mode_t dest_mode;    // permission bits the copy ends with
    mode_t omitted;      // of them, those left out at creation and put back last
    bool set_attributes; // the copy takes times, owner and mode afterwards
    bool restore_mode;   // a new directory was opened up for its contents
    mode_t saved_mode;   // its mode before that
    bool entries_failed; // copying a directory's contents failed
};

// One file of a copy (every step below, in order).
[[nodiscard]] bool copy_node(copy_job *job);

// The steps, each named for what it does (copy_decide.cpp, copy_make.cpp,
// copy_attributes.cpp).
[[nodiscard]] step decide_about_destination(copy_job *job);
[[nodiscard]] step make_copy(copy_job *job);
[[nodiscard]] step apply_attributes(copy_job *job);

// Whether a source with this status is copied by the regular data copy.
[[nodiscard]] bool copied_as_regular_data(const copy_options *options, const struct stat *source);

// "source -> dest" on standard output, with the backup name when there is one.
void report_copy(const char *source, const char *dest, const char *backup);
