// SPDX-License-Identifier: MIT
#include "filename.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "alloc.h"
#include "diagnostics.h"

// The base moves only when an ordinary character follows a slash, so trailing slashes never start
// a new component: "/usr//lib/" gives "lib/". The result points into name and lives only as long
// as it does.
const char *file_name_last(const char *name) {
    while (*name == '/') {
        name++;
    }
    const char *base = name;
    bool after_slash = false;
    for (const char *p = name; *p; p++) {
        if (*p == '/') {
            after_slash = true;
        } else if (after_slash) {
            base = p;
            after_slash = false;
        }
    }
    return base;
}

size_t file_name_base_length(const char *text) {
    size_t length = strlen(text);
    // Stopping at 1 keeps "/" from becoming empty; "///" also gives 1, and an empty text gives 0.
    while (length > 1 && text[length - 1] == '/') {
        length--;
    }
    return length;
}

char *file_name_base_copy(const char *name) {
    const char *base = file_name_last(name);
    size_t length;
    if (*base == '\0') {
        // slashes only, or empty
        base = name;
        // For "///" this copies a single "/", and for an empty name an empty string.
        length = file_name_base_length(name);
    } else {
        length = file_name_base_length(base);
        // The length excludes all trailing slashes, so one is put back if there was any: "b//" has
        // length 1 and is copied as "b/".
        if (base[length] == '/') {
            length++;
        }
    }
    char *copy = static_cast<char *>(alloc_or_die(length + 1));
    memcpy(copy, base, length);
    copy[length] = '\0';
    return copy;
}

size_t file_name_dir_length(const char *name) {
    // The prefix stops the loop below from eating the root: "//a" shrinks from 2 to 1, while
    // "a//b" shrinks from 3 to 1.
    size_t prefix = name[0] == '/' ? 1 : 0;
    size_t length = static_cast<size_t>(file_name_last(name) - name);
    while (length > prefix && name[length - 1] == '/') {
        length--;
    }
    return length;
}

char *file_name_dir_copy(const char *name) {
    size_t length = file_name_dir_length(name);
    if (length == 0) {
        return strdup_or_die(".");
    }
    char *copy = static_cast<char *>(alloc_or_die(length + 1));
    memcpy(copy, name, length);
    copy[length] = '\0';
    return copy;
}

char *file_name_join(const char *directory, const char *name, char **start) {
    const char *last = file_name_last(directory);
    // A directory of slashes only, or an empty one, has no last component. It is then copied whole
    // and gets no separator, so "/" and "a" give "/a", while "a/b//" and "c" give "a/b/c".
    size_t last_length = *last ? file_name_base_length(last) : 0;
    size_t directory_length = static_cast<size_t>(last - directory) + last_length;
    bool separator = last_length != 0;

    bool name_had_slash = *name == '/';
    while (*name == '/') {
        name++;
    }
    size_t name_length = strlen(name);

    // The separator counts as 0 or 1 here, and the final 1 is for the NUL.
    char *result =
        static_cast<char *>(alloc_or_die(directory_length + separator + name_length + 1));
    char *p = static_cast<char *>(memcpy(result, directory, directory_length)) + directory_length;
    if (separator) {
        *p++ = '/';
    }
    // Joining "a" and "/c" gives "a/c" with *start at the slash. An empty directory leaves no byte
    // before p, so p > result must be tested before p[-1] is read.
    if (start) {
        *start = name_had_slash && p > result && p[-1] == '/' ? p - 1 : p;
    }
    // One byte more than the name, to take its NUL along.
    memcpy(p, name, name_length + 1);
    return result;
}

static bool stat_or_report(const char *name, struct stat *status) {
    if (stat(name, status) == 0) {
        return true;
    }
    // Status 0 lets error() return, so that the caller can free its copies before exiting.
    error(0, errno, "%s", name);
    return false;
}

bool same_file_name(const char *a, const char *b) {
    const char *last_a = file_name_last(a);
    const char *last_b = file_name_last(b);
    size_t length_a = file_name_base_length(last_a);
    size_t length_b = file_name_base_length(last_b);
    // Trailing slashes are left out of the comparison, so "x/b/" and "y/b" pass this test and go
    // on to their directories. A mismatch returns without touching the file system.
    if (length_a != length_b || memcmp(last_a, last_b, length_a) != 0) {
        return false;
    }

    // The copies are freed before a failed look-up ends the process, so that no
    // leak check sees them still held.
    char *dir_a = file_name_dir_copy(a);
    char *dir_b = file_name_dir_copy(b);
    struct stat status_a, status_b;
    // The second directory is not examined once the first has failed, so only one error is
    // reported.
    bool examined = stat_or_report(dir_a, &status_a) && stat_or_report(dir_b, &status_b);
    free(dir_a);
    free(dir_b);
    if (!examined) {
        exit(EXIT_FAILURE);
    }
    // Device and inode together identify a directory however it is spelled, and stat follows
    // symbolic links. For "./f" and "f" both directory parts are ".", so the names are the same.
    return status_a.st_dev == status_b.st_dev && status_a.st_ino == status_b.st_ino;
}
