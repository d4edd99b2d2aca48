// SPDX-License-Identifier: MIT
// The options record through which a caller tells the copy engine and the
// attribute primitives how to copy.
#pragma once

#include <stdint.h>
#include <sys/types.h>

struct hash_table;

enum backup_type : int32_t {
    no_backups = 0,
    simple_backups = 1,
    existing_numbered_backups = 2,
    numbered_backups = 3,
};

enum follow_links_mode : int32_t {
    FOLLOW_NEVER = 2,        // examine links themselves
    FOLLOW_COMMAND_LINE = 3, // follow links given by the caller, not those found inside directories
    FOLLOW_ALWAYS = 4,
};

enum overwrite_mode : int32_t {
    OVERWRITE_YES = 1,
    OVERWRITE_NO = 2,
    OVERWRITE_ASK = 3,
    OVERWRITE_UNSPECIFIED = 4,
};

enum sparse_type : int32_t {
    SPARSE_NEVER = 1,
    SPARSE_AUTO = 2,
    SPARSE_ALWAYS = 3,
};

struct copy_options {
    enum backup_type backup_type;
    bool copy_special_as_regular;
    enum follow_links_mode follow_links;
    bool remove_existing_first;
    bool remove_after_failed_open;
    bool hard_link;
    enum overwrite_mode overwrite_policy;
    bool move;
    bool may_chown;
    bool stay_on_device;
    bool keep_owner;
    bool keep_mode;
    bool keep_times;
    bool keep_links;
    bool keep_strict;
    bool recursive;
    bool force_mode;
    mode_t forced_mode;
    // With force_mode, a regular copy whose data is in gets this mode through its
    // descriptor instead of forced_mode, which still limits the mode it is
    // created with: the caller's last mode change, made before the close.
    bool final_mode_set;
    mode_t final_mode;
    enum sparse_type sparse_mode;
    bool symbolic_link;
    bool skip_newer;
    bool verbose;
    bool input_is_terminal;
    hash_table *created_names; // of name_identity, or null: check disabled
    hash_table *seen_sources;  // of name_identity, or null: check disabled
};

// Checks the record's invariants and returns true; a violation (null record,
// backup_type above numbered_backups, sparse_mode outside the three values, both
// hard_link and symbolic_link) reports the failed check on standard error and
// aborts the process.
bool valid_options(const copy_options *options);
