// SPDX-License-Identifier: MIT
// Making the copy once the decisions about the destination are taken: rename
// in move mode, create by file type, set attributes, undo on failure.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "copy.h"
#include "copy_internal.h"
#include "copy_regular.h"
#include "diagnostics.h"
#include "filename.h"
#include "filetimes.h"
#include "linktarget.h"
#include "listdir.h"
#include "owner.h"
#include "permissions.h"
#include "quote.h"

namespace {

// Move mode: returns 1 when the rename finished the job (result in *ok), 0 to
// go on copying (across devices).
int try_rename(copy_job *j, bool *ok) {
    const copy_options *x = j->options;
    const struct stat *src = &j->source_status;
    if (rename(j->source, j->dest) == 0) {
        if (x->verbose && S_ISDIR(src->st_mode)) {
            report_copy(j->source, j->dest, j->backup_succeeded ? j->backup_name : nullptr);
        }
        if (j->rename_succeeded) {
            *j->rename_succeeded = true;
        }
        if (j->named_by_caller) {
            note_name(x->created_names, j->dest, src);
        }
        *ok = true;
        return 1;
    }
    if (errno == EINVAL) {
        error(0, 0, _("cannot move %s to a subdirectory of itself, %s"),
              quote_name_n(0, copy_top_source), quote_name_n(1, copy_top_dest));
        *j->copied_into_self = true;
        *ok = true;
        return 1;
    }
    if (errno == EXDEV) {
        if (remove(j->dest) != 0 && errno != ENOENT) {
            error(0, errno, _("inter-device move failed: %s to %s; unable to remove target"),
                  quote_name_n(0, j->source), quote_name_n(1, j->dest));
            forget_copy(src->st_ino, src->st_dev);
            *ok = false;
            return 1;
        }
        j->dest_is_new = true;
        return 0;
    }
    error(0, errno, _("cannot move %s to %s"), quote_name_n(0, j->source),
          quote_name_n(1, j->dest));
    forget_copy(src->st_ino, src->st_dev);
    *ok = false;
    return 1;
}

bool in_ancestors(const dir_ancestor *a, const struct stat *st) {
    for (; a; a = a->next) {
        if (a->inode == (uint64_t)st->st_ino && a->device == (uint64_t)st->st_dev) {
            return true;
        }
    }
    return false;
}

// A relative symbolic link is right only when made in the working directory.
bool link_in_working_directory(const char *dest) {
    char *dir = file_name_dir_copy(dest);
    bool ok = strcmp(dir, ".") == 0;
    if (!ok) {
        struct stat dot;
        struct stat there;
        ok = stat(".", &dot) != 0 || stat(dir, &there) != 0 ||
             (dot.st_ino == there.st_ino && dot.st_dev == there.st_dev);
    }
    free(dir);
    return ok;
}

} // namespace

bool copy_node_undo(copy_job *j) {
    if (!j->earlier_copy) {
        forget_copy(j->source_status.st_ino, j->source_status.st_dev);
    }
    if (j->backup_name) {
        if (rename(j->backup_name, j->dest) != 0) {
            error(0, errno, _("cannot un-backup %s"), quote_name(j->dest));
        } else if (j->options->verbose) {
            printf(_("%s -> %s (unbackup)\n"), quote_name_n(0, j->backup_name),
                   quote_name_n(1, j->dest));
        }
    }
    return false;
}

bool copy_node_make(copy_job *j) {
    const copy_options *x = j->options;
    const char *source = j->source;
    const char *dest = j->dest;
    const struct stat *src = &j->source_status;

    if (x->move) {
        bool ok;
        if (try_rename(j, &ok)) {
            return ok;
        }
    }

    mode_t dest_bits = (x->force_mode ? x->forced_mode : src->st_mode) & 07777;
    mode_t omitted = x->keep_owner ? dest_bits & 077 : S_ISDIR(src->st_mode) ? dest_bits & 022 : 0;
    bool restore = false;
    mode_t saved_mode = 0;
    bool metadata = true;
    bool delayed = true;

    if (S_ISDIR(src->st_mode)) {
        if (in_ancestors(j->ancestors, src)) {
            error(0, 0, _("cannot copy cyclic symbolic link %s"), quote_name(source));
            return copy_node_undo(j);
        }
        dir_ancestor self{(uint64_t)src->st_ino, (uint64_t)src->st_dev, j->ancestors};
        if (j->dest_is_new || !S_ISDIR(j->dest_status.st_mode)) {
            if (mkdir(dest, dest_bits & ~omitted) != 0) {
                error(0, errno, _("cannot create directory %s"), quote_name(dest));
                return copy_node_undo(j);
            }
            struct stat made;
            if (lstat(dest, &made) != 0) {
                error(0, errno, _("cannot stat %s"), quote_name(dest));
                return copy_node_undo(j);
            }
            // The contents have to go in before the final mode may lock us out.
            if ((made.st_mode & S_IRWXU) != S_IRWXU) {
                saved_mode = made.st_mode;
                restore = true;
                if (chmod(dest, saved_mode | S_IRWXU) != 0) {
                    error(0, errno, _("setting permissions for %s"), quote_name(dest));
                    return copy_node_undo(j);
                }
            }
            (void)remember_copy(dest, made.st_ino, made.st_dev);
            if (x->verbose) {
                report_copy(source, dest, nullptr);
            }
        }
        if (!(x->stay_on_device && j->device != 0 && j->device != src->st_dev)) {
            if (!copy_directory_entries(source, dest, j->dest_is_new, src, &self, x,
                                        j->copied_into_self)) {
                delayed = false;
            }
        }
    } else if (x->symbolic_link) {
        metadata = false;
        if (source[0] != '/' && !link_in_working_directory(dest)) {
            error(0, 0, _("%s: can make relative symbolic links only in current directory"),
                  quote_name(dest));
            return copy_node_undo(j);
        }
        if (symlink(source, dest) != 0) {
            error(0, errno, _("cannot create symbolic link %s to %s"), quote_name_n(0, dest),
                  quote_name_n(1, source));
            return copy_node_undo(j);
        }
    } else if (x->hard_link) {
        metadata = false;
        if (link(source, dest) != 0) {
            error(0, errno, _("cannot create link %s"), quote_name(dest));
            return copy_node_undo(j);
        }
    } else if (S_ISREG(src->st_mode) || (x->copy_special_as_regular && !S_ISLNK(src->st_mode))) {
        struct stat made;
        if (!copy_regular_data(source, dest, x, src->st_mode & 0777, omitted, &j->dest_is_new, src,
                               &made)) {
            return copy_node_undo(j);
        }
        // A file the copy created is the one at dest; an existing one was opened
        // through whatever dest names, so it is looked at anew.
        if (j->named_by_caller) {
            note_name(x->created_names, dest, j->dest_is_new ? &made : nullptr);
        }
        return true;
    } else if (S_ISFIFO(src->st_mode)) {
        if (mknod(dest, src->st_mode & ~omitted, 0) != 0 &&
            mkfifo(dest, src->st_mode & ~S_IFIFO & ~omitted) != 0) {
            error(0, errno, _("cannot create fifo %s"), quote_name(dest));
            return copy_node_undo(j);
        }
    } else if (S_ISBLK(src->st_mode) || S_ISCHR(src->st_mode) || S_ISSOCK(src->st_mode)) {
        if (mknod(dest, src->st_mode & ~omitted, src->st_rdev) != 0) {
            error(0, errno, _("cannot create special file %s"), quote_name(dest));
            return copy_node_undo(j);
        }
    } else if (S_ISLNK(src->st_mode)) {
        metadata = false;
        char *target = read_link_target(source, (size_t)src->st_size);
        if (!target) {
            error(0, errno, _("cannot read symbolic link %s"), quote_name(source));
            return copy_node_undo(j);
        }
        if (symlink(target, dest) != 0) {
            int symlink_errno = errno;
            bool same_link = false;
            if (x->skip_newer && !j->dest_is_new && S_ISLNK(j->dest_status.st_mode) &&
                (size_t)j->dest_status.st_size == strlen(target)) {
                char *existing = read_link_target(dest, (size_t)j->dest_status.st_size);
                same_link = existing && strcmp(existing, target) == 0;
                free(existing);
            }
            if (!same_link) {
                free(target);
                error(0, symlink_errno, _("cannot create symbolic link %s"), quote_name(dest));
                return copy_node_undo(j);
            }
        }
        free(target);
        if (x->keep_owner && lchown(dest, src->st_uid, src->st_gid) != 0 &&
            !owner_failure_tolerated(x)) {
            error(0, errno, _("failed to preserve ownership for %s"), dest);
            return copy_node_undo(j);
        }
    } else {
        error(0, 0, _("%s has unknown file type"), quote_name(source));
        return copy_node_undo(j);
    }

    if (j->named_by_caller) {
        note_name(x->created_names, dest, nullptr);
    }
    if (!metadata) {
        return true;
    }

    if (x->keep_times) {
        struct timespec times[2] = {src->st_atim, src->st_mtim};
        if (set_file_times(dest, times) != 0) {
            error(0, errno, _("preserving times for %s"), quote_name(dest));
            if (x->keep_strict) {
                return false;
            }
        }
    }

    mode_t source_mode = src->st_mode;
    if (x->keep_owner && (j->dest_is_new || j->dest_status.st_uid != src->st_uid ||
                          j->dest_status.st_gid != src->st_gid)) {
        int owned = set_owner(x, dest, -1, src->st_uid, src->st_gid);
        if (owned == -1) {
            return false;
        }
        if (owned == 0) {
            source_mode &= ~(mode_t)(S_ISUID | S_ISGID | S_ISVTX);
        }
    }

    if (x->keep_mode || x->move) {
        if (copy_permissions(source, -1, dest, -1, source_mode) != 0 && x->keep_strict) {
            return false;
        }
    } else if (x->force_mode) {
        if (set_permissions(dest, -1, x->forced_mode) != 0) {
            return false;
        }
    } else {
        if (omitted) {
            omitted &= ~process_umask();
            if (omitted && !restore) {
                if (j->dest_is_new) {
                    struct stat now;
                    if (lstat(dest, &now) != 0) {
                        error(0, errno, _("cannot stat %s"), quote_name(dest));
                        return false;
                    }
                    saved_mode = now.st_mode;
                } else {
                    saved_mode = j->dest_status.st_mode;
                }
                if (omitted & ~saved_mode) {
                    restore = true;
                }
            }
        }
        if (restore && chmod(dest, (saved_mode | omitted) & 07777) != 0) {
            error(0, errno, _("preserving permissions for %s"), quote_name(dest));
            if (x->keep_strict) {
                return false;
            }
        }
    }
    return delayed;
}

bool copy_directory_entries(const char *source_dir, const char *dest_dir, bool dest_is_new,
                            const struct stat *source_dir_status, const dir_ancestor *ancestors,
                            const copy_options *options, bool *copied_into_self) {
    char *names = list_directory(source_dir);
    if (!names) {
        error(0, errno, _("cannot access %s"), quote_name(source_dir));
        return false;
    }
    copy_options entries = *options;
    if (entries.follow_links == FOLLOW_COMMAND_LINE) {
        entries.follow_links = FOLLOW_NEVER;
    }
    bool ok = true;
    for (char *name = names; *name; name += strlen(name) + 1) {
        char *source = file_name_join(source_dir, name, nullptr);
        char *dest = file_name_join(dest_dir, name, nullptr);
        bool into_self = false;
        if (!copy_node(source, dest, dest_is_new, source_dir_status->st_dev, ancestors, &entries,
                       false, &into_self, nullptr)) {
            ok = false;
        }
        if (into_self) {
            *copied_into_self = true;
        }
        free(source);
        free(dest);
    }
    free(names);
    return ok;
}
