// SPDX-License-Identifier: MIT
// Saving and restoring the working directory around work that changes it.
//
// The directory is kept as an open descriptor; when it cannot even be opened
// (no read permission, or a stale handle), the directory-changing work is done
// in a child process instead, and the parent collects its exit status when it
// restores.
#pragma once

#include <stdint.h>
#include <sys/types.h>

enum savewd_state : int32_t {
    WD_INITIAL = 0,  // nothing saved yet
    WD_SAVED = 1,    // saved as val.fd, not left yet
    WD_LEFT = 2,     // saved as val.fd, working directory changed
    WD_FORKING = 3,  // the work runs in a child (val.child)
    WD_ERROR = 4,    // saving failed with val.errnum
    WD_FINISHED = 5, // nothing is saved or restored any more
};

struct savewd {
    savewd_state state;
    union {
        int fd;
        int errnum;
        pid_t child; // -1 none yet, 0 in the child, positive in the parent
    } val;
};

// Options of savewd_chdir (bit set).
enum : int {
    SAVEWD_NOFOLLOW = 1,   // do not follow a final symbolic link
    SAVEWD_READABLE = 2,   // an open failing with EACCES is a failure
    SAVEWD_SKIP_CHDIR = 4, // only open the directory when that succeeds
};

// Descriptor (or -1) and the error number of the open made by savewd_chdir.
struct savewd_open_result {
    int fd;
    int errnum;
};

inline void savewd_init(savewd *wd) {
    wd->state = WD_INITIAL;
}

// Enters dir, saving the working directory first. Returns 0, -1 with errno,
// or -2 when this process is the parent of a child that does the work. With
// open_result, the directory is opened and the caller takes the descriptor.
[[nodiscard]] int savewd_chdir(savewd *wd, const char *dir, int options,
                               savewd_open_result *open_result);

// Goes back to the saved directory. Returns 0, -1 with errno, or the exit
// status of the child that did the work. In that child it ends the process
// with status.
[[nodiscard]] int savewd_restore(savewd *wd, int status);

// Releases what is saved; the record is finished afterwards.
void savewd_finish(savewd *wd);

// Runs action over n names so that every relative name is resolved from the
// starting directory. Returns the largest status.
using savewd_action = int (*)(char *name, savewd *wd, void *options);
[[nodiscard]] int savewd_process_operands(int n, char **names, savewd_action action, void *options);
