// SPDX-License-Identifier: MIT
#include "copy.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "alloc.h"
#include "backup.h"
#include "copy_internal.h"
#include "diagnostics.h"
#include "filename.h"
#include "filetimes.h"
#include "hash.h"
#include "filemode_text.h"
#include "quote.h"
#include "yesno.h"

const char *copy_top_source;
const char *copy_top_dest;

namespace {

bool same_inode(const struct stat *a, const struct stat *b) {
    return a->st_ino == b->st_ino && a->st_dev == b->st_dev;
}

// --- name tables ---

size_t name_identity_hash(const void *entry, size_t n) {
    const name_identity *id = static_cast<const name_identity *>(entry);
    uint32_t h = 0;
    for (const char *p = id->name; *p; p++) {
        h = (uint32_t)(int32_t)(signed char)*p + ((h << 9) | (h >> 23));
    }
    uint64_t combined = (uint64_t)(h % n) | id->inode;
    return (size_t)(combined % n);
}

bool name_identity_equal(const void *entry, const void *stored) {
    const name_identity *a = static_cast<const name_identity *>(entry);
    const name_identity *b = static_cast<const name_identity *>(stored);
    return a->inode == b->inode && a->device == b->device && same_file_name(a->name, b->name);
}

void name_identity_free(void *entry) {
    name_identity *id = static_cast<name_identity *>(entry);
    free(id->name);
    free(id);
}

// --- copy memory ---

struct copied_file {
    uint64_t inode;
    uint64_t device;
    char *name;
};

hash_table *copy_memory;

size_t copied_file_hash(const void *entry, size_t n) {
    return (size_t)(static_cast<const copied_file *>(entry)->inode % n);
}

bool copied_file_equal(const void *entry, const void *stored) {
    const copied_file *a = static_cast<const copied_file *>(entry);
    const copied_file *b = static_cast<const copied_file *>(stored);
    return a->inode == b->inode && a->device == b->device;
}

void copied_file_free(void *entry) {
    copied_file *c = static_cast<copied_file *>(entry);
    free(c->name);
    free(c);
}

} // namespace

hash_table *name_table_create() {
    hash_table *table =
        hash_table_create(61, nullptr, name_identity_hash, name_identity_equal, name_identity_free);
    if (!table) {
        exit_out_of_memory();
    }
    return table;
}

void note_name(hash_table *table, const char *name, const struct stat *status) {
    if (!table) {
        return;
    }
    struct stat own;
    if (!status) {
        if (lstat(name, &own) != 0) {
            return;
        }
        status = &own;
    }
    name_identity *id = static_cast<name_identity *>(alloc_or_die(sizeof *id));
    id->name = strdup_or_die(name);
    id->inode = status->st_ino;
    id->device = status->st_dev;
    void *stored = hash_table_insert(table, id);
    if (!stored) {
        exit_out_of_memory();
    }
    if (stored != id) {
        name_identity_free(id);
    }
}

bool name_was_noted(const hash_table *table, const char *name, const struct stat *status) {
    if (!table) {
        return false;
    }
    name_identity probe{const_cast<char *>(name), (uint64_t)status->st_ino,
                        (uint64_t)status->st_dev};
    return hash_table_lookup(table, &probe) != nullptr;
}

void copy_memory_create() {
    copy_memory =
        hash_table_create(103, nullptr, copied_file_hash, copied_file_equal, copied_file_free);
    if (!copy_memory) {
        exit_out_of_memory();
    }
}

void copy_memory_free() {
    hash_table_free(copy_memory);
    copy_memory = nullptr;
}

const char *remember_copy(const char *dest, uint64_t inode, uint64_t device) {
    copied_file *c = static_cast<copied_file *>(alloc_or_die(sizeof *c));
    c->inode = inode;
    c->device = device;
    c->name = strdup_or_die(dest);
    void *stored = hash_table_insert(copy_memory, c);
    if (!stored) {
        exit_out_of_memory();
    }
    if (stored != c) {
        copied_file_free(c);
        return static_cast<copied_file *>(stored)->name;
    }
    return nullptr;
}

const char *find_copy(uint64_t inode, uint64_t device) {
    copied_file probe{inode, device, nullptr};
    void *stored = hash_table_lookup(copy_memory, &probe);
    return stored ? static_cast<copied_file *>(stored)->name : nullptr;
}

void forget_copy(uint64_t inode, uint64_t device) {
    copied_file probe{inode, device, nullptr};
    void *stored = hash_table_delete(copy_memory, &probe);
    if (stored) {
        copied_file_free(stored);
    }
}

bool check_same_file(const char *source, const struct stat *source_status, const char *dest,
                     const struct stat *dest_status, const copy_options *x, bool *return_now,
                     bool *remove_source) {
    *return_now = false;
    *remove_source = false;

    bool same = same_inode(source_status, dest_status);
    if (same && x->hard_link) {
        *return_now = true;
        return true;
    }

    const struct stat *source_link;
    const struct stat *dest_link;
    struct stat source_link_status;
    struct stat dest_link_status;
    bool same_link;
    if (x->follow_links == FOLLOW_NEVER) {
        same_link = same;
        if (S_ISLNK(source_status->st_mode) && S_ISLNK(dest_status->st_mode)) {
            return !same_file_name(source, dest);
        }
        source_link = source_status;
        dest_link = dest_status;
    } else {
        if (!same) {
            return true;
        }
        if (lstat(dest, &dest_link_status) != 0 || lstat(source, &source_link_status) != 0) {
            return true;
        }
        source_link = &source_link_status;
        dest_link = &dest_link_status;
        same_link = same_inode(source_link, dest_link);
        if (S_ISLNK(source_link->st_mode) && S_ISLNK(dest_link->st_mode) &&
            x->remove_existing_first) {
            return true;
        }
    }

    if (x->backup_type != no_backups) {
        if (!same_link) {
            return !(!x->move && x->follow_links != FOLLOW_NEVER && S_ISLNK(source_link->st_mode) &&
                     !S_ISLNK(dest_link->st_mode));
        }
        return !same_file_name(source, dest);
    }

    if (x->move || x->remove_existing_first) {
        if (S_ISLNK(dest_link->st_mode)) {
            return true;
        }
        if (same_link && dest_link->st_nlink > 1 && !same_file_name(source, dest)) {
            if (x->move) {
                *remove_source = true;
                *return_now = true;
            }
            return true;
        }
    }

    if (!S_ISLNK(source_link->st_mode) && !S_ISLNK(dest_link->st_mode)) {
        if (!same_inode(source_link, dest_link)) {
            return true;
        }
        if (x->hard_link) {
            *return_now = true;
            return true;
        }
    }

    if (x->remove_existing_first && S_ISLNK(dest_link->st_mode)) {
        return source_link->st_dev == dest_link->st_dev;
    }

    if (x->follow_links == FOLLOW_NEVER) {
        struct stat source_followed;
        struct stat dest_followed;
        if (!S_ISLNK(source_link->st_mode)) {
            source_followed = *source_link;
        } else if (stat(source, &source_followed) != 0) {
            return true;
        }
        if (!S_ISLNK(dest_link->st_mode)) {
            dest_followed = *dest_link;
        } else if (stat(dest, &dest_followed) != 0) {
            return true;
        }
        if (!same_inode(&source_followed, &dest_followed)) {
            return true;
        }
        if (x->hard_link) {
            *return_now = true;
            return true;
        }
    }
    return false;
}

bool ask_overwrite(const char *dest, const struct stat *dest_status) {
    if (euidaccess(dest, W_OK) == 0) {
        fprintf(stderr, _("%s: overwrite %s? "), program_invocation_name, quote_name(dest));
    } else {
        char letters[MODE_STRING_SIZE];
        mode_string(dest_status->st_mode, letters);
        letters[10] = '\0';
        fprintf(stderr, _("%s: try to overwrite %s, overriding mode %04lo (%s)? "),
                program_invocation_name, quote_name(dest),
                (unsigned long)(dest_status->st_mode & 07777), letters + 1);
    }
    return read_yes_answer();
}

bool move_declined(const copy_options *x, const char *dest, const struct stat *dest_status) {
    if (x->overwrite_policy == OVERWRITE_NO) {
        return true;
    }
    if (x->overwrite_policy == OVERWRITE_ASK ||
        (x->overwrite_policy == OVERWRITE_UNSPECIFIED && x->input_is_terminal &&
         !S_ISLNK(dest_status->st_mode) && euidaccess(dest, W_OK) != 0)) {
        return !ask_overwrite(dest, dest_status);
    }
    return false;
}

void report_copy(const char *source, const char *dest, const char *backup) {
    printf("%s -> %s", quote_name_n(0, source), quote_name_n(1, dest));
    if (backup) {
        printf(_(" (backup: %s)"), quote_name(backup));
    }
    putchar('\n');
}

bool copy_path(const char *source, const char *dest, bool dest_known_absent,
               const copy_options *options, bool *copied_into_self, bool *rename_succeeded) {
    valid_options(options);
    copy_top_source = source;
    copy_top_dest = dest;
    bool into_self;
    return copy_node(source, dest, dest_known_absent, 0, nullptr, options, true,
                     copied_into_self ? copied_into_self : &into_self, rename_succeeded);
}

namespace {

// Whether the last component of name is "." or "..", with or without a
// trailing slash.
bool names_dot_or_dot_dot(const char *name) {
    const char *last = file_name_last(name);
    size_t n = file_name_base_length(last);
    return (n == 1 && last[0] == '.') || (n == 2 && last[0] == '.' && last[1] == '.');
}

// Examines both files and decides about an existing destination. Sets *decided
// when the copy ends here, the return value being its result; otherwise the
// caller goes on to make the copy.
bool examine_and_decide(copy_job *j, bool *decided) {
    const copy_options *x = j->options;
    const char *source = j->source;
    const char *dest = j->dest;
    *decided = true;

    if (x->move && j->rename_succeeded) {
        *j->rename_succeeded = false;
    }
    *j->copied_into_self = false;

    int (*examine)(const char *, struct stat *) = x->follow_links == FOLLOW_NEVER ? lstat : stat;
    if (examine(source, &j->source_status) != 0) {
        error(0, errno, _("cannot stat %s"), quote_name(source));
        return false;
    }
    const struct stat *src = &j->source_status;
    bool source_is_dir = S_ISDIR(src->st_mode);
    if (source_is_dir && !x->recursive) {
        error(0, 0, _("omitting directory %s"), quote_name(source));
        return false;
    }

    if (j->named_by_caller) {
        if (!source_is_dir && x->backup_type == no_backups &&
            name_was_noted(x->seen_sources, source, src)) {
            error(0, 0, _("warning: source file %s specified more than once"), quote_name(source));
            return true;
        }
        note_name(x->seen_sources, source, src);
    }

    bool dest_exists = false;
    if (!j->dest_is_new) {
        if (examine(dest, &j->dest_status) == 0) {
            dest_exists = true;
        } else if (errno == ENOENT) {
            j->dest_is_new = true;
        } else {
            error(0, errno, _("cannot stat %s"), quote_name(dest));
            return false;
        }
    }

    if (dest_exists) {
        const struct stat *dst = &j->dest_status;
        bool dest_is_dir = S_ISDIR(dst->st_mode);
        bool return_now;
        bool remove_source;
        if (!check_same_file(source, src, dest, dst, x, &return_now, &remove_source)) {
            error(0, 0, _("%s and %s are the same file"), quote_name_n(0, source),
                  quote_name_n(1, dest));
            return false;
        }

        if (x->move) {
            bool removed_here = false;
            bool done = move_declined(x, dest, dst);
            if (!done && remove_source) {
                if (unlink(source) != 0) {
                    error(0, errno, _("cannot remove %s"), quote_name(source));
                    return false;
                }
                removed_here = true;
                done = true;
            }
            if (done) {
                if (j->rename_succeeded) {
                    *j->rename_succeeded = true;
                }
                if (removed_here && x->verbose) {
                    printf(_("removed %s\n"), quote_name(source));
                }
                return true;
            }
        } else if (!source_is_dir) {
            if (x->overwrite_policy == OVERWRITE_NO) {
                return true;
            }
            if (x->overwrite_policy == OVERWRITE_ASK && !ask_overwrite(dest, dst)) {
                return true;
            }
        }

        if (return_now) {
            return true;
        }

        bool backups_allow_kind_change = x->move && x->backup_type != no_backups;
        if (!dest_is_dir) {
            if (source_is_dir && !backups_allow_kind_change) {
                error(0, 0, _("cannot overwrite non-directory %s with directory %s"),
                      quote_name_n(0, dest), quote_name_n(1, source));
                return false;
            }
            if (j->named_by_caller && x->backup_type != numbered_backups &&
                name_was_noted(x->created_names, dest, dst)) {
                error(0, 0, _("will not overwrite just-created %s with %s"), quote_name_n(0, dest),
                      quote_name_n(1, source));
                return false;
            }
        }

        if (!source_is_dir) {
            if (dest_is_dir && !backups_allow_kind_change) {
                error(0, 0, _("cannot overwrite directory %s with non-directory"),
                      quote_name(dest));
                return false;
            }
            if (x->skip_newer) {
                int truncate = x->keep_times && !(x->move && src->st_dev == dst->st_dev)
                                   ? COMPARE_TIMES_TRUNCATE_SOURCE
                                   : 0;
                if (compare_times(dest, dst, src, truncate) >= 0) {
                    if (j->rename_succeeded) {
                        *j->rename_succeeded = true;
                    }
                    return true;
                }
            }
        }

        if (x->move && source_is_dir && !dest_is_dir && x->backup_type == no_backups) {
            error(0, 0, _("cannot move directory onto non-directory: %s -> %s"),
                  quote_name_n(0, source), quote_name_n(1, dest));
            return false;
        }

        if (x->backup_type != no_backups && !names_dot_or_dot_dot(source) &&
            (x->move || !dest_is_dir)) {
            char *backup = backup_file_name(dest, x->backup_type);
            if (strcmp(backup, source) == 0) {
                error(0, 0,
                      x->move ? _("backing up %s would destroy source;  %s not moved")
                              : _("backing up %s would destroy source;  %s not copied"),
                      quote_name_n(0, dest), quote_name_n(1, source));
                free(backup);
                return false;
            }
            if (rename(dest, backup) == 0) {
                j->backup_name = backup;
                j->backup_succeeded = true;
            } else if (errno == ENOENT) {
                free(backup); // vanished meanwhile: nothing to keep
            } else {
                error(0, errno, _("cannot backup %s"), quote_name(dest));
                free(backup);
                return false;
            }
            j->dest_is_new = true;
        } else if (!dest_is_dir &&
                   (x->remove_existing_first || (x->keep_links && dst->st_nlink > 1) ||
                    (!x->move && x->follow_links == FOLLOW_NEVER && S_ISLNK(src->st_mode)))) {
            if (unlink(dest) != 0 && errno != ENOENT) {
                error(0, errno, _("cannot remove %s"), quote_name(dest));
                return false;
            }
            j->dest_is_new = true;
            if (x->verbose) {
                printf(_("removed %s\n"), quote_name(dest));
            }
        }
    }

    if (x->verbose && !source_is_dir) {
        report_copy(source, dest, j->backup_succeeded ? j->backup_name : nullptr);
    }

    // Hard-link memory.
    if (x->move && src->st_nlink == 1) {
        j->earlier_copy = find_copy(src->st_ino, src->st_dev);
    } else if ((x->keep_links && (src->st_nlink > 1 ||
                                  (j->named_by_caller && x->follow_links == FOLLOW_COMMAND_LINE) ||
                                  x->follow_links == FOLLOW_ALWAYS)) ||
               (x->recursive && source_is_dir)) {
        j->earlier_copy = remember_copy(dest, src->st_ino, src->st_dev);
    }

    if (j->earlier_copy) {
        if (source_is_dir) {
            if (same_file_name(source, j->earlier_copy)) {
                error(0, 0, _("cannot copy a directory, %s, into itself, %s"),
                      quote_name_n(0, copy_top_source), quote_name_n(1, copy_top_dest));
                *j->copied_into_self = true;
                return copy_node_undo(j);
            }
            if (x->follow_links != FOLLOW_ALWAYS) {
                error(0, 0, _("will not create hard link %s to directory %s"),
                      quote_name_n(0, dest), quote_name_n(1, j->earlier_copy));
                return copy_node_undo(j);
            }
            // Reached again through a followed link: copied once more, as
            // if for the first time.
            j->earlier_copy = nullptr;
        } else {
            int linked = link(j->earlier_copy, dest);
            if (linked != 0 && errno == EEXIST) {
                if (unlink(dest) != 0) {
                    error(0, errno, _("cannot remove %s"), quote_name(dest));
                    return copy_node_undo(j);
                }
                if (x->verbose) {
                    printf(_("removed %s\n"), quote_name(dest));
                }
                linked = link(j->earlier_copy, dest);
            }
            if (linked == 0) {
                return true;
            }
            error(0, errno, _("cannot create hard link %s to %s"), quote_name_n(0, dest),
                  quote_name_n(1, j->earlier_copy));
            return copy_node_undo(j);
        }
    }

    *decided = false;
    return true;
}

} // namespace

bool copy_node(const char *source, const char *dest, bool dest_is_new, dev_t device,
               const dir_ancestor *ancestors, const copy_options *options, bool named_by_caller,
               bool *copied_into_self, bool *rename_succeeded) {
    copy_job job{};
    job.source = source;
    job.dest = dest;
    job.device = device;
    job.ancestors = ancestors;
    job.options = options;
    job.named_by_caller = named_by_caller;
    bool into_self;
    job.copied_into_self = copied_into_self ? copied_into_self : &into_self;
    job.rename_succeeded = rename_succeeded;
    job.dest_is_new = dest_is_new;

    bool decided;
    bool ok = examine_and_decide(&job, &decided);
    if (!decided) {
        ok = copy_node_make(&job);
    }
    free(job.backup_name);
    return ok;
}
