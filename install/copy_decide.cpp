// SPDX-License-Identifier: MIT
// Deciding about an existing destination: whether it is the source itself,
// whether the options let it be replaced, and taking the backup or removing it.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "backup.h"
#include "copy_job.h"
#include "diagnostics.h"
#include "filemode_text.h"
#include "filename.h"
#include "filetimes.h"
#include "quote.h"
#include "temporary_file.h"
#include "yesno.h"

namespace {

bool same_inode(const struct stat *a, const struct stat *b) {
    return a->st_ino == b->st_ino && a->st_dev == b->st_dev;
}

// What check_same_file finds besides its answer.
struct same_file_verdict {
    bool return_now;    // the engine has nothing to do
    bool remove_source; // in move mode, remove the source
};

// The rest of check_same_file, once the statuses of both names themselves
// (not followed) are known: whether the existing destination may be replaced.
bool replaceable_by_link_status(const char *source, const char *dest,
                                const struct stat *source_link, const struct stat *dest_link,
                                bool same_link, const copy_options *x, same_file_verdict *verdict) {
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
                verdict->remove_source = true;
                verdict->return_now = true;
            }
            return true;
        }
    }
    if (!S_ISLNK(source_link->st_mode) && !S_ISLNK(dest_link->st_mode)) {
        if (!same_inode(source_link, dest_link)) {
            return true;
        }
        if (x->hard_link) {
            verdict->return_now = true;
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
            verdict->return_now = true;
            return true;
        }
    }
    return false;
}

// Whether an existing destination may be replaced by source (false: they are
// the same file).
bool check_same_file(const char *source, const struct stat *source_status, const char *dest,
                     const struct stat *dest_status, const copy_options *x,
                     same_file_verdict *verdict) {
    *verdict = {};
    bool same = same_inode(source_status, dest_status);
    if (same && x->hard_link) {
        verdict->return_now = true;
        return true;
    }
    if (x->follow_links == FOLLOW_NEVER) {
        if (S_ISLNK(source_status->st_mode) && S_ISLNK(dest_status->st_mode)) {
            return !same_file_name(source, dest);
        }
        return replaceable_by_link_status(source, dest, source_status, dest_status, same, x,
                                          verdict);
    }
    if (!same) {
        return true;
    }
    struct stat source_link;
    struct stat dest_link;
    if (lstat(dest, &dest_link) != 0 || lstat(source, &source_link) != 0) {
        return true;
    }
    if (S_ISLNK(source_link.st_mode) && S_ISLNK(dest_link.st_mode) && x->remove_existing_first) {
        return true;
    }
    return replaceable_by_link_status(source, dest, &source_link, &dest_link,
                                      same_inode(&source_link, &dest_link), x, verdict);
}

// Asks on standard error whether to overwrite dest; true for a yes on input.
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

// In move mode: true when dest is to be left alone (policy, or a declined question).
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

void set_rename_succeeded(copy_job *j) {
    if (j->rename_succeeded) {
        *j->rename_succeeded = true;
    }
}

// What the overwrite policy and the move mode make of an existing destination:
// leave it (succeeded), or go on.
step apply_overwrite_policy(copy_job *j, const same_file_verdict *verdict) {
    const copy_options *x = j->options;
    if (x->move) {
        if (move_declined(x, j->dest, &j->dest_status)) {
            set_rename_succeeded(j);
            return step::succeeded;
        }
        if (verdict->remove_source) {
            if (unlink(j->source) != 0) {
                error(0, errno, _("cannot remove %s"), quote_name(j->source));
                return step::failed;
            }
            set_rename_succeeded(j);
            if (x->verbose) {
                printf(_("removed %s\n"), quote_name(j->source));
            }
            return step::succeeded;
        }
    } else if (!S_ISDIR(j->source_status.st_mode)) {
        if (x->overwrite_policy == OVERWRITE_NO ||
            (x->overwrite_policy == OVERWRITE_ASK && !ask_overwrite(j->dest, &j->dest_status))) {
            return step::succeeded;
        }
    }
    return verdict->return_now ? step::succeeded : step::next;
}

// Refuses replacing a directory by a non-directory or the other way round
// (moves with backups excepted), a destination made from an earlier operand,
// and, with skip_newer, leaves a destination that is not older.
step refuse_replacement(copy_job *j) {
    const copy_options *x = j->options;
    const struct stat *src = &j->source_status;
    const struct stat *dst = &j->dest_status;
    bool source_is_dir = S_ISDIR(src->st_mode);
    bool dest_is_dir = S_ISDIR(dst->st_mode);
    bool backups_allow_kind_change = x->move && x->backup_type != no_backups;
    if (!dest_is_dir) {
        if (source_is_dir && !backups_allow_kind_change) {
            error(0, 0, _("cannot overwrite non-directory %s with directory %s"),
                  quote_name_n(0, j->dest), quote_name_n(1, j->source));
            return step::failed;
        }
        if (j->named_by_caller && x->backup_type != numbered_backups &&
            name_was_noted(x->created_names, j->dest, dst)) {
            error(0, 0, _("will not overwrite just-created %s with %s"), quote_name_n(0, j->dest),
                  quote_name_n(1, j->source));
            return step::failed;
        }
    }
    if (!source_is_dir) {
        if (dest_is_dir && !backups_allow_kind_change) {
            error(0, 0, _("cannot overwrite directory %s with non-directory"), quote_name(j->dest));
            return step::failed;
        }
        if (x->skip_newer) {
            int truncate = x->keep_times && !(x->move && src->st_dev == dst->st_dev)
                               ? COMPARE_TIMES_TRUNCATE_SOURCE
                               : 0;
            if (compare_times(j->dest, dst, src, truncate) >= 0) {
                set_rename_succeeded(j);
                return step::succeeded;
            }
        }
    }
    if (x->move && source_is_dir && !dest_is_dir && x->backup_type == no_backups) {
        error(0, 0, _("cannot move directory onto non-directory: %s -> %s"),
              quote_name_n(0, j->source), quote_name_n(1, j->dest));
        return step::failed;
    }
    return step::next;
}

// Whether the last component of name is "." or "..", with or without a
// trailing slash.
bool names_dot_or_dot_dot(const char *name) {
    const char *last = file_name_last(name);
    size_t n = file_name_base_length(last);
    return (n == 1 && last[0] == '.') || (n == 2 && last[0] == '.' && last[1] == '.');
}

// The links a file system may refuse to make at all.
bool links_unsupported(int errnum) {
    return errnum == EPERM || errnum == EMLINK || errnum == EOPNOTSUPP;
}

// Keeps the old destination under the name backup. For a copy that will be
// renamed over dest, the backup is a second link to dest, made beside it and
// renamed to backup, so that dest keeps its old contents until the new ones are
// whole; otherwise (and where no link can be made) dest itself is renamed.
// 0, or -1 with errno (ENOENT: dest is gone).
int move_aside(copy_job *j, const char *backup) {
    if (j->replace_by_rename) {
        char *second;
        if (link_beside(j->dest, j->dest, &second) == 0) {
            int renamed = rename(second, backup);
            int rename_errno = errno;
            // Also when rename left both names (they were links of one file already).
            unlink(second);
            free(second);
            if (renamed != 0) {
                errno = rename_errno;
                return -1;
            }
            j->backup_is_link = true;
            return 0;
        }
        if (!links_unsupported(errno)) {
            return -1;
        }
    }
    return rename(j->dest, backup);
}

// Takes the backup of the existing destination. A destination that vanished
// meanwhile needs none.
step take_backup(copy_job *j) {
    const copy_options *x = j->options;
    char *backup = backup_file_name(j->dest, x->backup_type);
    if (strcmp(backup, j->source) == 0) {
        error(0, 0,
              x->move ? _("backing up %s would destroy source;  %s not moved")
                      : _("backing up %s would destroy source;  %s not copied"),
              quote_name_n(0, j->dest), quote_name_n(1, j->source));
        free(backup);
        return step::failed;
    }
    if (move_aside(j, backup) == 0) {
        j->backup_name = backup;
    } else if (errno == ENOENT) {
        free(backup);
    } else {
        error(0, errno, _("cannot backup %s"), quote_name(j->dest));
        free(backup);
        return step::failed;
    }
    j->dest_is_new = true;
    return step::next;
}

// Backs the existing destination up, or removes it, when the options say so.
step clear_the_way(copy_job *j) {
    const copy_options *x = j->options;
    const struct stat *src = &j->source_status;
    const struct stat *dst = &j->dest_status;
    bool dest_is_dir = S_ISDIR(dst->st_mode);
    j->replace_by_rename = copied_as_regular_data(x, src) && !x->move && !x->keep_links;
    if (x->backup_type != no_backups && !names_dot_or_dot_dot(j->source) &&
        (x->move || !dest_is_dir)) {
        return take_backup(j);
    }
    if (!dest_is_dir && (x->remove_existing_first || (x->keep_links && dst->st_nlink > 1) ||
                         (!x->move && x->follow_links == FOLLOW_NEVER && S_ISLNK(src->st_mode)))) {
        // A copy renamed over dest takes the old file away itself.
        if (!j->replace_by_rename && unlink(j->dest) != 0 && errno != ENOENT) {
            error(0, errno, _("cannot remove %s"), quote_name(j->dest));
            return step::failed;
        }
        j->dest_is_new = true;
        if (x->verbose) {
            printf(_("removed %s\n"), quote_name(j->dest));
        }
    }
    return step::next;
}

} // namespace

step decide_about_destination(copy_job *j) {
    if (j->dest_is_new) {
        return step::next;
    }
    int (*examine)(const char *, struct stat *) =
        j->options->follow_links == FOLLOW_NEVER ? lstat : stat;
    if (examine(j->dest, &j->dest_status) != 0) {
        if (errno == ENOENT) {
            j->dest_is_new = true;
            return step::next;
        }
        error(0, errno, _("cannot stat %s"), quote_name(j->dest));
        return step::failed;
    }
    same_file_verdict verdict;
    if (!check_same_file(j->source, &j->source_status, j->dest, &j->dest_status, j->options,
                         &verdict)) {
        error(0, 0, _("%s and %s are the same file"), quote_name_n(0, j->source),
              quote_name_n(1, j->dest));
        return step::failed;
    }
    step s = apply_overwrite_policy(j, &verdict);
    if (s == step::next) {
        s = refuse_replacement(j);
    }
    if (s == step::next) {
        s = clear_the_way(j);
    }
    return s;
}
