// SPDX-License-Identifier: MIT
// Making the copy: the rename of move mode, then one maker per kind of file.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "copy_job.h"
#include "copy_regular.h"
#include "diagnostics.h"
#include "filename.h"
#include "linktarget.h"
#include "listdir.h"
#include "owner.h"
#include "quote.h"

namespace {

// What a source becomes, the first that applies.
enum class copy_kind {
    directory,            // made, with its entries copied into it
    symbolic_link_to_it,  // symbolic_link: a link naming the source
    hard_link_to_it,      // hard_link: another name of the source
    regular_data,         // its data in a new or truncated regular file
    fifo,                 // a new fifo
    special_file,         // a new device node or socket
    copied_symbolic_link, // a link with the same text
    unknown,
};

copy_kind kind_of_copy(const copy_options *x, const struct stat *src) {
    mode_t m = src->st_mode;
    if (S_ISDIR(m)) {
        return copy_kind::directory;
    }
    if (x->symbolic_link) {
        return copy_kind::symbolic_link_to_it;
    }
    if (x->hard_link) {
        return copy_kind::hard_link_to_it;
    }
    if (S_ISREG(m) || (x->copy_special_as_regular && !S_ISLNK(m))) {
        return copy_kind::regular_data;
    }
    if (S_ISFIFO(m)) {
        return copy_kind::fifo;
    }
    if (S_ISBLK(m) || S_ISCHR(m) || S_ISSOCK(m)) {
        return copy_kind::special_file;
    }
    if (S_ISLNK(m)) {
        return copy_kind::copied_symbolic_link;
    }
    return copy_kind::unknown;
}

// Move mode: the rename, which finishes the job unless it crosses devices (then
// the source is copied, and the caller removes it).
step rename_into_place(copy_job *j) {
    const copy_options *x = j->options;
    const struct stat *src = &j->source_status;
    if (rename(j->source, j->dest) == 0) {
        if (x->verbose && S_ISDIR(src->st_mode)) {
            report_copy(j->source, j->dest, j->backup_name);
        }
        if (j->rename_succeeded) {
            *j->rename_succeeded = true;
        }
        if (j->named_by_caller) {
            note_name(x->created_names, j->dest, src);
        }
        return step::succeeded;
    }
    if (errno == EINVAL) {
        error(0, 0, _("cannot move %s to a subdirectory of itself, %s"),
              quote_name_n(0, j->top->source), quote_name_n(1, j->top->dest));
        *j->copied_into_self = true;
        return step::succeeded;
    }
    if (errno == EXDEV) {
        if (remove(j->dest) != 0 && errno != ENOENT) {
            error(0, errno, _("inter-device move failed: %s to %s; unable to remove target"),
                  quote_name_n(0, j->source), quote_name_n(1, j->dest));
            forget_copy(src->st_ino, src->st_dev);
            return step::failed;
        }
        j->dest_is_new = true;
        return step::next;
    }
    error(0, errno, _("cannot move %s to %s"), quote_name_n(0, j->source),
          quote_name_n(1, j->dest));
    forget_copy(src->st_ino, src->st_dev);
    return step::failed;
}

// Walks the list from the nearest directory outwards. Inode numbers repeat across file systems, so
// the device has to match too. An empty list gives false.
bool in_ancestors(const dir_ancestor *a, const struct stat *st) {
    for (; a; a = a->next) {
        if (a->inode == (uint64_t)st->st_ino && a->device == (uint64_t)st->st_dev) {
            return true;
        }
    }
    return false;
}

// Copies every entry of the job's source directory into its destination; every
// entry is tried even after a failure. Returns whether all succeeded.
bool copy_directory_entries(copy_job *parent, const dir_ancestor *self) {
    char *names = list_directory(parent->source);
    if (!names) {
        error(0, errno, _("cannot access %s"), quote_name(parent->source));
        return false;
    }
    copy_options entries = *parent->options;
    if (entries.follow_links == FOLLOW_COMMAND_LINE) {
        entries.follow_links = FOLLOW_NEVER;
    }
    bool ok = true;
    for (char *name = names; *name; name += strlen(name) + 1) {
        char *source = file_name_join(parent->source, name, nullptr);
        char *dest = file_name_join(parent->dest, name, nullptr);
        bool into_self = false;
        copy_job job{};
        job.source = source;
        job.dest = dest;
        job.device = parent->source_status.st_dev;
        job.ancestors = self;
        job.options = &entries;
        job.top = parent->top;
        job.copied_into_self = &into_self;
        job.dest_is_new = parent->dest_is_new;
        if (!copy_node(&job)) {
            ok = false;
        }
        if (into_self) {
            *parent->copied_into_self = true;
        }
        free(source);
        free(dest);
    }
    free(names);
    return ok;
}

// A directory: made unless one is there, opened up for its owner while its
// entries go in (its mode is settled with the attributes), and filled.
step make_directory(copy_job *j) {
    const struct stat *src = &j->source_status;
    if (in_ancestors(j->ancestors, src)) {
        error(0, 0, _("cannot copy cyclic symbolic link %s"), quote_name(j->source));
        return step::undo;
    }
    if (j->dest_is_new || !S_ISDIR(j->dest_status.st_mode)) {
        if (mkdir(j->dest, j->dest_mode & ~j->omitted) != 0) {
            error(0, errno, _("cannot create directory %s"), quote_name(j->dest));
            return step::undo;
        }
        struct stat made;
        if (lstat(j->dest, &made) != 0) {
            error(0, errno, _("cannot stat %s"), quote_name(j->dest));
            return step::undo;
        }
        // The contents have to go in before the final mode may lock us out.
        if ((made.st_mode & S_IRWXU) != S_IRWXU) {
            j->saved_mode = made.st_mode;
            j->restore_mode = true;
            if (chmod(j->dest, j->saved_mode | S_IRWXU) != 0) {
                error(0, errno, _("setting permissions for %s"), quote_name(j->dest));
                return step::undo;
            }
        }
        (void)remember_copy(j->dest, made.st_ino, made.st_dev);
        if (j->options->verbose) {
            report_copy(j->source, j->dest, nullptr);
        }
    }
    // With stay_on_device, a directory of another device stays empty.
    if (!(j->options->stay_on_device && j->device != 0 && j->device != src->st_dev)) {
        dir_ancestor self{(uint64_t)src->st_ino, (uint64_t)src->st_dev, j->ancestors};
        j->entries_failed = !copy_directory_entries(j, &self);
    }
    return step::next;
}

// A relative symbolic link is right only when made in the working directory.
bool link_in_working_directory(const char *dest) {
    char *dir = file_name_dir_copy(dest);
    bool ok = strcmp(dir, ".") == 0;
    if (!ok) {
        // Another spelling of the working directory, such as its absolute path, is recognised by
        // inode and device. If either stat fails the answer is true, which leaves it to symlink to
        // report the actual error.
        struct stat dot;
        struct stat there;
        ok = stat(".", &dot) != 0 || stat(dir, &there) != 0 ||
             (dot.st_ino == there.st_ino && dot.st_dev == there.st_dev);
    }
    free(dir);
    return ok;
}

step make_symbolic_link_to_source(copy_job *j) {
    j->set_attributes = false;
    if (j->source[0] != '/' && !link_in_working_directory(j->dest)) {
        error(0, 0, _("%s: can make relative symbolic links only in current directory"),
              quote_name(j->dest));
        return step::undo;
    }
    if (symlink(j->source, j->dest) != 0) {
        error(0, errno, _("cannot create symbolic link %s to %s"), quote_name_n(0, j->dest),
              quote_name_n(1, j->source));
        return step::undo;
    }
    return step::next;
}

step make_hard_link_to_source(copy_job *j) {
    j->set_attributes = false;
    if (link(j->source, j->dest) != 0) {
        error(0, errno, _("cannot create link %s"), quote_name(j->dest));
        return step::undo;
    }
    return step::next;
}

// The data copy applies times, owner and mode itself; the copy is finished then.
step make_regular_copy(copy_job *j) {
    struct stat made;
    regular_target target;
    target.by_rename = j->replace_by_rename;
    target.keep_fd = j->made_fd;
    if (!copy_regular_data(j->source, j->dest, j->options, j->source_status.st_mode & 0777,
                           j->omitted, &j->dest_is_new, &j->source_status, &made, &target)) {
        return step::undo;
    }
    // A file the copy created is the one at dest; an existing one was opened
    // through whatever dest names, so it is looked at anew.
    if (j->named_by_caller) {
        note_name(j->options->created_names, j->dest, j->dest_is_new ? &made : nullptr);
    }
    return step::succeeded;
}

step make_fifo(copy_job *j) {
    mode_t mode = j->source_status.st_mode & ~j->omitted;
    if (mknod(j->dest, mode, 0) != 0 && mkfifo(j->dest, mode & ~S_IFIFO) != 0) {
        error(0, errno, _("cannot create fifo %s"), quote_name(j->dest));
        return step::undo;
    }
    return step::next;
}

step make_special_file(copy_job *j) {
    if (mknod(j->dest, j->source_status.st_mode & ~j->omitted, j->source_status.st_rdev) != 0) {
        error(0, errno, _("cannot create special file %s"), quote_name(j->dest));
        return step::undo;
    }
    return step::next;
}

// Whether dest already is a symbolic link with this text (skip_newer then
// leaves it).
bool dest_links_the_same(const copy_job *j, const char *target) {
    if (!j->options->skip_newer || j->dest_is_new || !S_ISLNK(j->dest_status.st_mode) ||
        (size_t)j->dest_status.st_size != strlen(target)) {
        return false;
    }
    char *existing = read_link_target(j->dest, (size_t)j->dest_status.st_size);
    bool same = existing && strcmp(existing, target) == 0;
    free(existing);
    return same;
}

// A symbolic link copied as a link: same text, and with keep_owner the same
// owner (the link's own).
step copy_symbolic_link(copy_job *j) {
    const copy_options *x = j->options;
    const struct stat *src = &j->source_status;
    j->set_attributes = false;
    char *target = read_link_target(j->source, (size_t)src->st_size);
    if (!target) {
        error(0, errno, _("cannot read symbolic link %s"), quote_name(j->source));
        return step::undo;
    }
    if (symlink(target, j->dest) != 0) {
        int symlink_errno = errno;
        if (!dest_links_the_same(j, target)) {
            free(target);
            error(0, symlink_errno, _("cannot create symbolic link %s"), quote_name(j->dest));
            return step::undo;
        }
    }
    free(target);
    if (x->keep_owner && lchown(j->dest, src->st_uid, src->st_gid) != 0 &&
        !owner_failure_tolerated(x)) {
        error(0, errno, _("failed to preserve ownership for %s"), j->dest);
        return step::undo;
    }
    return step::next;
}

step make_by_kind(copy_job *j) {
    switch (kind_of_copy(j->options, &j->source_status)) {
    case copy_kind::directory:
        return make_directory(j);
    case copy_kind::symbolic_link_to_it:
        return make_symbolic_link_to_source(j);
    case copy_kind::hard_link_to_it:
        return make_hard_link_to_source(j);
    case copy_kind::regular_data:
        return make_regular_copy(j);
    case copy_kind::fifo:
        return make_fifo(j);
    case copy_kind::special_file:
        return make_special_file(j);
    case copy_kind::copied_symbolic_link:
        return copy_symbolic_link(j);
    case copy_kind::unknown:
        break;
    }
    error(0, 0, _("%s has unknown file type"), quote_name(j->source));
    return step::undo;
}

} // namespace

bool copied_as_regular_data(const copy_options *x, const struct stat *source) {
    return kind_of_copy(x, source) == copy_kind::regular_data;
}

step make_copy(copy_job *j) {
    const copy_options *x = j->options;
    if (x->move) {
        step s = rename_into_place(j);
        if (s != step::next) {
            return s;
        }
    }
    const struct stat *src = &j->source_status;
    j->dest_mode = (x->force_mode ? x->forced_mode : src->st_mode) & 07777;
    j->omitted = x->keep_owner           ? j->dest_mode & 077
                 : S_ISDIR(src->st_mode) ? j->dest_mode & 022
                                         : 0;
    j->set_attributes = true;
    step s = make_by_kind(j);
    if (s == step::next && j->named_by_caller) {
        note_name(x->created_names, j->dest, nullptr);
    }
    return s;
}
