// SPDX-License-Identifier: MIT
// The attributes of a copied directory, fifo or special file, set by name once
// it is made (a regular copy sets its own through its descriptor): times, then
// owner and group, then permissions.
#include <errno.h>
#include <sys/stat.h>

#include "copy_job.h"
#include "diagnostics.h"
#include "filetimes.h"
#include "owner.h"
#include "permissions.h"
#include "quote.h"

namespace {

// Without a mode to force or to keep: the bits held back at creation go back
// on, and a directory opened up for its contents gets its own mode again.
step restore_held_back_bits(copy_job *j) {
    mode_t omitted = j->omitted ? j->omitted & ~process_umask() : 0;
    if (omitted && !j->restore_mode) {
        if (j->dest_is_new) {
            struct stat now;
            if (lstat(j->dest, &now) != 0) {
                error(0, errno, _("cannot stat %s"), quote_name(j->dest));
                return step::failed;
            }
            j->saved_mode = now.st_mode;
        } else {
            j->saved_mode = j->dest_status.st_mode;
        }
        j->restore_mode = (omitted & ~j->saved_mode) != 0;
    }
    if (j->restore_mode && chmod(j->dest, (j->saved_mode | omitted) & 07777) != 0) {
        error(0, errno, _("preserving permissions for %s"), quote_name(j->dest));
        if (j->options->keep_strict) {
            return step::failed;
        }
    }
    return step::succeeded;
}

} // namespace

step apply_attributes(copy_job *j) {
    const copy_options *x = j->options;
    const struct stat *src = &j->source_status;
    if (!j->set_attributes) {
        return step::succeeded;
    }
    if (x->keep_times) {
        struct timespec times[2] = {src->st_atim, src->st_mtim};
        if (set_file_times(j->dest, times) != 0) {
            error(0, errno, _("preserving times for %s"), quote_name(j->dest));
            if (x->keep_strict) {
                return step::failed;
            }
        }
    }

    mode_t source_mode = src->st_mode;
    if (x->keep_owner && (j->dest_is_new || j->dest_status.st_uid != src->st_uid ||
                          j->dest_status.st_gid != src->st_gid)) {
        int owned = set_owner(x, j->dest, -1, src->st_uid, src->st_gid);
        if (owned == -1) {
            return step::failed;
        }
        if (owned == 0) {
            source_mode &= ~(mode_t)(S_ISUID | S_ISGID | S_ISVTX);
        }
    }

    if (x->keep_mode || x->move) {
        bool kept = copy_permissions(j->source, -1, j->dest, -1, source_mode) == 0;
        return kept || !x->keep_strict ? step::succeeded : step::failed;
    }
    if (x->force_mode) {
        return set_permissions(j->dest, -1, x->forced_mode) == 0 ? step::succeeded : step::failed;
    }
    return restore_held_back_bits(j);
}
