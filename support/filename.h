// SPDX-License-Identifier: MIT
// Parts of file names. Only '/' separates components; nothing here looks a name
// up in the file system except same_file_name. Returned strings are newly
// allocated and owned by the caller.
#pragma once

#include <stddef.h>

// The last component, trailing slashes included (a/b/ gives b/); a name of
// slashes only, or an empty one, gives the empty text at its end.
const char *file_name_last(const char *name);
inline char *file_name_last(char *name) {
    return const_cast<char *>(file_name_last(static_cast<const char *>(name)));
}

// Length without trailing slashes, but at least 1 for a non-empty text.
size_t file_name_base_length(const char *text);

// The last component with at most one trailing slash; "/" for slashes only.
[[nodiscard]] char *file_name_base_copy(const char *name);

// Length of the part before the last component, without its trailing slashes
// but keeping a leading slash (/a gives 1, a gives 0).
size_t file_name_dir_length(const char *name);

// That part as a new string, or "." when it is empty.
[[nodiscard]] char *file_name_dir_copy(const char *name);

// directory + "/" (when needed) + name without its leading slashes. *start, when
// asked for, points at the name's part in the result (at the slash before it when
// the name began with one).
[[nodiscard]] char *file_name_join(const char *directory, const char *name, char **start);

// True when both names have the same last component and their directory parts
// are the same directory. A directory part that cannot be examined is reported
// and ends the process with status 1.
bool same_file_name(const char *a, const char *b);
