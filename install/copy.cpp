// SPDX-License-Identifier: MIT
// The copy engine's pipeline: one file's copy, step by step.
#include "copy.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "copy_job.h"
#include "diagnostics.h"
#include "filename.h"
#include "quote.h"

namespace {

// Examines the source (without following a final link with FOLLOW_NEVER) and
// refuses what the options exclude: a directory without recursion, a source
// the caller names a second time.
step examine_source(copy_job *j) {
    const copy_options *x = j->options;
    if (x->move && j->rename_succeeded) {
        *j->rename_succeeded = false;
    }
    *j->copied_into_self = false;

    int (*examine)(const char *, struct stat *) = x->follow_links == FOLLOW_NEVER ? lstat : stat;
    if (examine(j->source, &j->source_status) != 0) {
        error(0, errno, _("cannot stat %s"), quote_name(j->source));
        return step::failed;
    }
    bool source_is_dir = S_ISDIR(j->source_status.st_mode);
    if (source_is_dir && !x->recursive) {
        error(0, 0, _("omitting directory %s"), quote_name(j->source));
        return step::failed;
    }
    if (j->named_by_caller) {
        if (!source_is_dir && x->backup_type == no_backups &&
            name_was_noted(x->seen_sources, j->source, &j->source_status)) {
            error(0, 0, _("warning: source file %s specified more than once"),
                  quote_name(j->source));
            return step::succeeded;
        }
        note_name(x->seen_sources, j->source, &j->source_status);
    }
    return step::next;
}

// Replaces an existing dest by a link to the earlier copy; a link that fails
// because dest exists is tried once more after removing it.
step link_to_earlier_copy(copy_job *j) {
    int linked = link(j->earlier_copy, j->dest);
    if (linked != 0 && errno == EEXIST) {
        if (unlink(j->dest) != 0) {
            error(0, errno, _("cannot remove %s"), quote_name(j->dest));
            return step::undo;
        }
        if (j->options->verbose) {
            printf(_("removed %s\n"), quote_name(j->dest));
        }
        linked = link(j->earlier_copy, j->dest);
    }
    if (linked == 0) {
        return step::succeeded;
    }
    error(0, errno, _("cannot create hard link %s to %s"), quote_name_n(0, j->dest),
          quote_name_n(1, j->earlier_copy));
    return step::undo;
}

// Looks the source up in the copy memory (adding it where hard links or
// directories are to be recognised). A file copied before becomes a link to
// that copy; a directory met again is refused unless it was reached through a
// followed link.
step consult_link_memory(copy_job *j) {
    const copy_options *x = j->options;
    const struct stat *src = &j->source_status;
    bool source_is_dir = S_ISDIR(src->st_mode);
    if (x->move && src->st_nlink == 1) {
        j->earlier_copy = find_copy(src->st_ino, src->st_dev);
    } else if ((x->keep_links && (src->st_nlink > 1 ||
                                  (j->named_by_caller && x->follow_links == FOLLOW_COMMAND_LINE) ||
                                  x->follow_links == FOLLOW_ALWAYS)) ||
               (x->recursive && source_is_dir)) {
        j->earlier_copy = remember_copy(j->dest, src->st_ino, src->st_dev);
    }
    if (!j->earlier_copy) {
        return step::next;
    }
    if (!source_is_dir) {
        return link_to_earlier_copy(j);
    }
    if (same_file_name(j->source, j->earlier_copy)) {
        error(0, 0, _("cannot copy a directory, %s, into itself, %s"),
              quote_name_n(0, j->top->source), quote_name_n(1, j->top->dest));
        *j->copied_into_self = true;
        return step::undo;
    }
    if (x->follow_links != FOLLOW_ALWAYS) {
        error(0, 0, _("will not create hard link %s to directory %s"), quote_name_n(0, j->dest),
              quote_name_n(1, j->earlier_copy));
        return step::undo;
    }
    // Reached again through a followed link: copied once more, as if for the
    // first time.
    j->earlier_copy = nullptr;
    return step::next;
}

// After a failure while the copy was made: forgets the copy and puts a backup
// back under dest's name.
void undo(copy_job *j) {
    if (!j->earlier_copy) {
        forget_copy(j->source_status.st_ino, j->source_status.st_dev);
    }
    if (!j->backup_name) {
        return;
    }
    // A backup that is a second link leaves the old file in place: only the
    // extra name goes.
    int undone = j->backup_is_link ? unlink(j->backup_name) : rename(j->backup_name, j->dest);
    if (undone != 0) {
        error(0, errno, _("cannot un-backup %s"), quote_name(j->dest));
    } else if (j->options->verbose) {
        printf(_("%s -> %s (unbackup)\n"), quote_name_n(0, j->backup_name),
               quote_name_n(1, j->dest));
    }
}

} // namespace

void report_copy(const char *source, const char *dest, const char *backup) {
    printf("%s -> %s", quote_name_n(0, source), quote_name_n(1, dest));
    if (backup) {
        printf(_(" (backup: %s)"), quote_name(backup));
    }
    putchar('\n');
}

bool copy_node(copy_job *j) {
    step s = examine_source(j);
    if (s == step::next) {
        s = decide_about_destination(j); // and take the backup
    }
    if (s == step::next && j->options->verbose && !S_ISDIR(j->source_status.st_mode)) {
        report_copy(j->source, j->dest, j->backup_name);
    }
    if (s == step::next) {
        s = consult_link_memory(j);
    }
    if (s == step::next) {
        s = make_copy(j);
    }
    if (s == step::next) {
        s = apply_attributes(j);
    }
    if (s == step::undo) {
        undo(j);
    }
    free(j->backup_name);
    return s == step::succeeded && !j->entries_failed;
}

bool copy_path(const char *source, const char *dest, bool dest_known_absent,
               const copy_options *options, bool *copied_into_self, bool *rename_succeeded,
               int *made_fd) {
    valid_options(options);
    copy_top_names top{source, dest};
    bool into_self;
    if (made_fd) {
        *made_fd = -1;
    }
    copy_job job{};
    job.source = source;
    job.dest = dest;
    job.options = options;
    job.top = &top;
    job.named_by_caller = true;
    job.copied_into_self = copied_into_self ? copied_into_self : &into_self;
    job.rename_succeeded = rename_succeeded;
    job.made_fd = made_fd;
    job.dest_is_new = dest_known_absent;
    return copy_node(&job);
}
