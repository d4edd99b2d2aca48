// SPDX-License-Identifier: MIT
#include "savewd.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "invariant.h"
#include "retry.h"
#include "safeio.h"

namespace {

// Returns true when this process is the parent and must leave the work to a
// child.
bool savewd_save(savewd *wd) {
    switch (wd->state) {
    case WD_INITIAL: {
        int fd = open_safely(".", O_RDONLY, 0);
        if (fd >= 0) {
            wd->state = WD_SAVED;
            wd->val.fd = fd;
            break;
        }
        // With these two errors the directory may still be usable though it cannot be opened, so a
        // child does the moving. Other errors are recorded, and savewd_restore reports them later.
        if (errno != EACCES && errno != ESTALE) {
            wd->state = WD_ERROR;
            wd->val.errnum = errno;
            break;
        }
        wd->state = WD_FORKING;
        wd->val.child = -1;
    }
        [[fallthrough]];
    case WD_FORKING:
        // A further savewd_chdir inside the child finds 0 here and carries on without forking
        // again.
        if (wd->val.child < 0) {
            // With SIGCHLD ignored (as a caller may have left it) the child
            // would be reaped by itself and savewd_restore could not wait for it.
            signal(SIGCHLD, SIG_DFL);
            pid_t child = fork();
            wd->val.child = child;
            if (child != 0) {
                if (child > 0) {
                    return true;
                }
                // After a failed fork the move still goes ahead in this process, but
                // savewd_restore will fail with this errno.
                wd->state = WD_ERROR;
                wd->val.errnum = errno;
            }
        }
        break;
    case WD_SAVED:
    case WD_LEFT:
    case WD_ERROR:
    case WD_FINISHED:
        break;
    default:
        invariant_failed("savewd: savewd_save", "a known state");
    }
    return false;
}

} // namespace

int savewd_chdir(savewd *wd, const char *dir, int options, savewd_open_result *open_result) {
    int fd = -1;
    int result = 0;

    // Without either need, a plain chdir is enough, and that requires search permission only, not
    // read permission.
    if (open_result || (options & SAVEWD_NOFOLLOW)) {
        int flags = O_RDONLY | O_DIRECTORY | O_NOCTTY | O_NONBLOCK;
        if (options & SAVEWD_NOFOLLOW) {
            flags |= O_NOFOLLOW;
        }
        fd = open_safely(dir, flags, 0);
        if (open_result) {
            open_result->fd = fd;
            open_result->errnum = errno;
        }
        // A directory that may be searched but not read fails to open with EACCES; unless the
        // caller insists on reading, chdir by name is still tried.
        if (fd < 0 && (errno != EACCES || (options & SAVEWD_READABLE))) {
            result = -1;
        }
    }

    if (result == 0 && !(fd >= 0 && (options & SAVEWD_SKIP_CHDIR))) {
        if (savewd_save(wd)) {
            // Clearing the local pointer makes the close below run in the parent, so the caller
            // must not use the stored descriptor after -2.
            open_result = nullptr;
            result = -2;
        } else {
            result = fd < 0 ? chdir(dir) : fchdir(fd);
            if (result == 0) {
                switch (wd->state) {
                case WD_SAVED:
                    // From here on savewd_restore has to go back; in WD_SAVED it does nothing.
                    wd->state = WD_LEFT;
                    break;
                case WD_FORKING:
                    CHECK_INVARIANT("savewd: savewd_chdir", wd->val.child == 0);
                    break;
                case WD_LEFT:
                case WD_ERROR:
                case WD_FINISHED:
                    break;
                default:
                    invariant_failed("savewd: savewd_chdir", "a known state");
                }
            }
        }
    }

    if (fd >= 0 && !open_result) {
        // The caller reads errno after -1, and close could overwrite it.
        int saved_errno = errno;
        close(fd);
        errno = saved_errno;
    }
    return result;
}

int savewd_restore(savewd *wd, int status) {
    switch (wd->state) {
    case WD_INITIAL:
    case WD_SAVED:
        return 0;
    case WD_LEFT:
        if (fchdir(wd->val.fd) == 0) {
            // The descriptor stays open, so the next savewd_chdir needs no new open or save.
            wd->state = WD_SAVED;
            return 0;
        } else {
            int chdir_errno = errno;
            // Closed before errnum is stored, because both share the union and the descriptor
            // would be lost.
            close(wd->val.fd);
            wd->state = WD_ERROR;
            wd->val.errnum = chdir_errno;
        }
        [[fallthrough]];
    case WD_ERROR:
        errno = wd->val.errnum;
        return -1;
    case WD_FORKING: {
        pid_t child = wd->val.child;
        if (child == 0) {
            // The child never returns from here. _exit leaves stdio buffers inherited from the
            // parent unwritten, so pending output does not appear twice.
            _exit(status);
        }
        if (child > 0) {
            int child_status;
            if (retry_after_signal(-1, waitpid, child, &child_status, 0) < 0) {
                invariant_failed("savewd: savewd_restore", "waiting for our own child");
            }
            // Back to no child: the next savewd_chdir forks a new one, and savewd_finish accepts
            // the record.
            wd->val.child = -1;
            if (!WIFEXITED(child_status)) {
                // A child killed by a signal passes it on, so by default the parent ends the same
                // way.
                raise(WTERMSIG(child_status));
                // The signal is ignored or blocked here: still not a success.
                return 1;
            }
            return WEXITSTATUS(child_status);
        }
        return 0;
    }
    default:
        invariant_failed("savewd: savewd_restore", "a known state");
    }
}

void savewd_finish(savewd *wd) {
    switch (wd->state) {
    case WD_INITIAL:
    case WD_ERROR:
        break;
    case WD_SAVED:
    case WD_LEFT:
        close(wd->val.fd);
        break;
    case WD_FORKING:
        // The parent must have collected its child through savewd_restore before finishing.
        CHECK_INVARIANT("savewd: savewd_finish", wd->val.child < 0);
        break;
    default:
        invariant_failed("savewd: savewd_finish", "a known state");
    }
    wd->state = WD_FINISHED;
}

namespace {

// True when the working directory is being delegated to a child at present.
bool savewd_delegating(const savewd *wd) {
    return wd->state == WD_FORKING && wd->val.child > 0;
}

} // namespace

int savewd_process_operands(int n, char **names, savewd_action action, void *options) {
    savewd wd;
    savewd_init(&wd);
    int status = 0;

    // From the last relative name on, nobody needs the starting directory again, so saving can
    // stop there. It stays n when all names are absolute, and the first loop is then skipped.
    int last_relative = n;
    for (int i = n - 1; i >= 0; i--) {
        if (names[i][0] != '/') {
            last_relative = i;
            break;
        }
    }
    int i = 0;
    if (last_relative < n) {
        for (; i < last_relative; i++) {
            // Once an action has forked, the child runs this same loop and handles the names up to
            // the next restore, so the parent skips them.
            if (!savewd_delegating(&wd)) {
                int s = action(names[i], &wd, options);
                if (s > status) {
                    status = s;
                }
            }
            // Only a relative name depends on the working directory. For a, /b, c, /d the restore
            // comes after /b, just before c; a child ends there and the parent takes over its
            // status.
            if (names[i + 1][0] != '/') {
                int s = savewd_restore(&wd, status);
                if (s > status) {
                    status = s;
                }
            }
        }
    }
    // The last relative name and those after it run with a finished record, so savewd_chdir moves
    // this process without saving or forking.
    savewd_finish(&wd);
    for (; i < n; i++) {
        int s = action(names[i], &wd, options);
        if (s > status) {
            status = s;
        }
    }
    return status;
}
