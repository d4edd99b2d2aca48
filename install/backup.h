// SPDX-License-Identifier: MIT
// Which backups are made and the names they get.
#pragma once

#include "copy_options.h"

// The simple backup suffix, initially "~". install replaces it with the -S
// argument or SIMPLE_BACKUP_SUFFIX; the text must outlive its use.
extern const char *backup_suffix;

// The control keywords (null-terminated) and their types, in parallel.
extern const char *const backup_keywords[];
extern const enum backup_type backup_values[];

// The type named by control (matched with match_argument_or_die, context as the
// argument's description) or, when control is null or empty, by VERSION_CONTROL
// (context "$VERSION_CONTROL"); existing_numbered_backups when both are missing.
// A bad keyword is reported and runs argument_failure_hook.
enum backup_type get_backup_type(const char *context, const char *control);

// Newly allocated backup name for file: file + backup_suffix for
// simple_backups; file.~N~ (one above the highest present in its directory) for
// numbered_backups, and for existing_numbered_backups when one is present (else
// the simple name). A last component longer than the directory allows is cut
// and ends in "~". The caller frees the result.
[[nodiscard]] char *backup_file_name(const char *file, enum backup_type type);
