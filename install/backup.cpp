// SPDX-License-Identifier: MIT
#include "backup.h"

#include <dirent.h>
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "alloc.h"
#include "argmatch.h"
#include "diagnostics.h"
#include "filename.h"

// Settles which backup scheme applies and works out the name a file's backup would get, without
// copying or renaming anything. get_backup_type turns an option or environment text into the type
// that backup_file_name takes. Unless that type is simple, numbered_backup scans the file's
// directory, and its outcome decides whether the suffix replaces the number and whether
// check_name_length has to run. One heap buffer carries the name through these steps and may move
// when it grows.
const char *backup_suffix = "~";

// Entry i selects entry i of backup_values, so the two tables must stay in step: "existing" is
// index 4, which gives existing_numbered_backups.
const char *const backup_keywords[] = {"none", "off",      "simple", "never", "existing",
                                       "nil",  "numbered", "t",      nullptr};
const enum backup_type backup_values[] = {no_backups,
                                          no_backups,
                                          simple_backups,
                                          simple_backups,
                                          existing_numbered_backups,
                                          existing_numbered_backups,
                                          numbered_backups,
                                          numbered_backups};

static enum backup_type backup_type_of(const char *context, const char *text) {
    ptrdiff_t index = match_argument_or_die(context, text, backup_keywords, backup_values,
                                            sizeof backup_values[0], argument_failure_hook);
    // The hook exits; should it return, fall back to the default.
    return index < 0 ? existing_numbered_backups : backup_values[index];
}

// A null or empty control counts as not given, and so does an empty VERSION_CONTROL.
enum backup_type get_backup_type(const char *context, const char *control) {
    if (control && *control) {
        return backup_type_of(context, control);
    }
    const char *environment = getenv("VERSION_CONTROL");
    if (environment && *environment) {
        return backup_type_of("$VERSION_CONTROL", environment);
    }
    return existing_numbered_backups;
}

// Runs with the last component of the name in buffer replaced by ".", so that a
// call made on the name sees its directory.
struct directory_of_name {
    char *place;
    char saved[2];
    explicit directory_of_name(char *buffer) : place(file_name_last(buffer)) {
        saved[0] = place[0];
        saved[1] = saved[0] ? place[1] : '\0';
        place[0] = '.';
        place[1] = '\0';
    }
    ~directory_of_name() {
        place[0] = saved[0];
        // An empty last component had no second character to save, so restoring its terminator is
        // enough.
        if (saved[0]) {
            place[1] = saved[1];
        }
    }
};

enum numbered_outcome { outcome_new, outcome_same_length, outcome_longer };

// Looks for name.~N~ beside the file; leaves the next name in *buffer.
static numbered_outcome numbered_backup(char **buffer, size_t *buffer_size, size_t file_length) {
    char *name = *buffer;
    size_t base_offset = static_cast<size_t>(file_name_last(name) - name);
    size_t base_length = file_name_base_length(name + base_offset);

    DIR *directory;
    {
        // The swap must end before the strcpy below, since the real base name is needed again for
        // the comparisons.
        directory_of_name dot(name);
        directory = opendir(name);
    }
    strcpy(name + base_offset + base_length, ".~1~");
    if (!directory) {
        return outcome_new;
    }

    numbered_outcome outcome = outcome_new;
    size_t longest = 1;
    while (struct dirent *entry = readdir(directory)) {
        const char *entry_name = entry->d_name;
        // The shortest match adds four characters, ".~1~"; shorter entries must go first because
        // memcmp reads base_length + 2 bytes.
        if (entry->d_ino == 0 || strlen(entry_name) < base_length + 4) {
            continue;
        }
        name = *buffer;
        if (memcmp(name + base_offset, entry_name, base_length + 2) != 0) {
            continue;
        }
        const char *p = entry_name + base_length + 2;
        if (!('1' <= *p && *p <= '9')) {
            continue;
        }
        bool all_nines = true;
        size_t digits = 0;
        for (; '0' <= p[digits] && p[digits] <= '9'; digits++) {
            all_nines &= p[digits] == '9';
        }
        if (p[digits] != '~' || p[digits + 1] != '\0') {
            continue;
        }
        // The buffer already holds the next free number, so smaller ones are skipped. After ".~3~"
        // it holds 4: an entry 2 is passed over, while an entry 4 makes it 5.
        if (digits < longest ||
            (digits == longest && memcmp(name + file_length + 2, p, digits) > 0)) {
            continue;
        }

        longest = digits + all_nines;
        outcome = all_nines ? outcome_longer : outcome_same_length;
        // The name needs file_length + longest + 4 bytes: ".~", the digits, "~" and the
        // terminator.
        if (*buffer_size <= file_length + 3 + longest) {
            size_t needed = file_length + 3 + longest;
            if (needed > SIZE_MAX / 2) {
                exit_out_of_memory();
            }
            *buffer_size = 2 * needed;
            *buffer = static_cast<char *>(realloc_or_die(*buffer, *buffer_size));
            name = *buffer;
        }
        char *q = name + file_length;
        *q++ = '.';
        *q++ = '~';
        *q = '0';
        // All nines need one more digit, so the '0' stays in front to take the carry: "99" is laid
        // out as "099" and becomes "100".
        q += all_nines;
        memcpy(q, p, digits + 2);
        // Add one to the digit string, however long it is.
        q += digits;
        while (*--q == '9') {
            *q = '0';
        }
        ++*q;
    }
    closedir(directory);
    return outcome;
}

// Cuts the last component to the directory's limit on name length, ending it in "~".
static void check_name_length(char *name, size_t file_length) {
    char *base = file_name_last(name);
    size_t base_length = file_name_base_length(base);
    size_t limit = 255;
    // POSIX lets no system set the limit below 14, so shorter names need no query.
    if (base_length > 14) {
        long name_max;
        {
            directory_of_name dot(name);
            // pathconf returns -1 both for "no limit" and for an error; only an errno still at
            // zero tells them apart. On an error the limit stays 255.
            errno = 0;
            name_max = pathconf(name, _PC_NAME_MAX);
        }
        if (name_max >= 0) {
            limit = static_cast<size_t>(name_max);
        } else if (errno == 0) {
            limit = SIZE_MAX;
        }
    }
    if (base_length <= limit) {
        return;
    }
    // Counts the original base name without its backup ending. With a limit of 255, a
    // 255-character name keeps 254 characters plus "~".
    size_t kept = file_length - static_cast<size_t>(base - name);
    if (kept >= limit) {
        kept = limit - 1;
    }
    base[kept] = '~';
    base[kept + 1] = '\0';
}

// The caller owns the returned heap string.
char *backup_file_name(const char *file, enum backup_type type) {
    size_t file_length = strlen(file);
    size_t simple_size = strlen(backup_suffix) + 1;
    size_t buffer_size = file_length + (simple_size > 9 ? simple_size : 9) + 1;
    char *name = static_cast<char *>(zalloc_or_die(buffer_size));
    memcpy(name, file, file_length + 1);

    bool simple = type == simple_backups;
    if (!simple) {
        switch (numbered_backup(&name, &buffer_size, file_length)) {
        // An existing entry already has a name this long, so the length check can be skipped.
        case outcome_same_length:
            return name;
        case outcome_longer:
            break;
        case outcome_new:
            simple = type == existing_numbered_backups;
            break;
        }
    }
    if (simple) {
        memcpy(name + file_length, backup_suffix, simple_size);
    }
    check_name_length(name, file_length);
    return name;
}
