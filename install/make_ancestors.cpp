// SPDX-License-Identifier: MIT
#include "make_ancestors.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "diagnostics.h"
#include "dirfix.h"
#include "quote.h"

// Creates a directory path by making and entering each ancestor in turn, then makes the last
// directory relative to the place reached and settles its owner and mode. make_ancestors returns
// the offset of the last component, -1 with errno on failure, or -2 when a child process does the
// work, and make_directory_path carries on from that offset. The path is edited in place, with
// slashes turned into NULs for a while, so it must be writable. The savewd passed along tracks the
// working directory throughout.
ptrdiff_t make_ancestors(char *name, savewd *wd, ancestor_maker maker, void *arg) {
    // Leading slashes belong to the first component, so that it stays absolute.
    char *component = name;
    char *scan = name + strspn(name, "/");
    bool made_directory = false;

    for (;;) {
        char *slash = scan + strcspn(scan, "/");
        if (*slash == '\0') {
            break;
        }
        char *next = slash + strspn(slash, "/");
        // For "a//b/c/" the loop handles a and b, then stops at c and returns 5, its offset.
        if (*next == '\0') {
            break; // trailing slashes end the last component
        }

        if (!(slash - component == 1 && component[0] == '.')) {
            *slash = '\0';
            int options = 0;
            int maker_errno = 0;
            if (strcmp(component, "..") == 0) {
                // The parent may be a directory that was there before, so links are allowed again
                // from here on.
                made_directory = false;
            } else {
                int made = maker(name, component, arg);
                if (made < 0) {
                    // Not yet a failure: the directory may simply exist, and entering it decides.
                    maker_errno = errno;
                } else {
                    if (made == 0) {
                        options = SAVEWD_READABLE;
                    }
                    made_directory = true;
                }
            }
            if (made_directory) {
                // Also applies to an existing entry below a directory made in this run, where a
                // link can only have appeared since.
                options |= SAVEWD_NOFOLLOW;
            }
            int entered = savewd_chdir(wd, component, options, nullptr);
            if (entered == -1) {
                if (maker_errno != 0 && errno == ENOENT) {
                    // ENOENT only says the directory is missing; the maker's error, such as
                    // EACCES, says why.
                    errno = maker_errno;
                }
                // The name stays cut after the failing component, so for "a/b/c" the message of
                // make_directory_path can name "a/b".
                return -1;
            }
            *slash = '/';
            if (entered == -2) {
                return -2;
            }
        }
        component = next;
        scan = next;
    }
    return component - name;
}

namespace {

// How the last directory of make_directory_path ended.
enum class last_directory { done, failed, not_created };

// After the attempt to make rest (mkdir_errno 0: made now, with mkdir_mode),
// opens it and gives it the owner, group and mode of wanted. Reports a failure
// to do that; not_created leaves the report to the caller.
last_directory settle_last_directory(const char *dir, char *rest, savewd *wd,
                                     const directory_request *wanted, int mkdir_errno,
                                     mode_t mkdir_mode, int chdir_options) {
    savewd_open_result opened;
    int entered = savewd_chdir(wd, rest, chdir_options, &opened);
    if (entered == -2) {
        return last_directory::done;
    }
    int chdir_errno = errno;
    bool chdir_ok = entered == 0;
    bool search_failed = !chdir_ok && (wanted->mode & S_IXUSR);
    // A directory just made should open if its mode lets the owner in. If it does not, the fix is
    // not attempted.
    bool unexpected =
        mkdir_errno == 0 && (search_failed || (opened.fd < 0 && (wanted->mode & S_IRUSR)));
    int fix_errno = 0;
    if (unexpected) {
        if (opened.fd >= 0) {
            close(opened.fd);
        }
    } else {
        if (directory_owner_mode_fix(opened.fd, chdir_ok ? "." : rest, mkdir_mode, wanted->owner,
                                     wanted->group, wanted->mode, wanted->mentioned) == 0) {
            return last_directory::done;
        }
        fix_errno = errno;
    }
    // ENOTDIR means that something else has the name; the caller then reports the mkdir error
    // instead.
    if (mkdir_errno == 0 || (mkdir_errno != ENOENT && wanted->maker && fix_errno != ENOTDIR)) {
        int errnum = !unexpected ? fix_errno : search_failed ? chdir_errno : opened.errnum;
        bool keep_owner = wanted->owner == (uid_t)-1 && wanted->group == (gid_t)-1;
        error(0, errnum,
              keep_owner ? _("cannot change permissions of %s")
                         : _("cannot change owner and permissions of %s"),
              quote_name(dir));
        return last_directory::failed;
    }
    return last_directory::not_created;
}

// Makes the last directory, rest (what follows the ancestors in dir), and
// settles its owner and mode.
last_directory make_last_directory(const char *dir, char *rest, savewd *wd,
                                   const directory_request *wanted, int *mkdir_errno) {
    bool keep_owner = wanted->owner == (uid_t)-1 && wanted->group == (gid_t)-1;
    // False when the set-id bits were mentioned or the sticky bit is wanted, since these are
    // settled after mkdir.
    bool keep_special = !(wanted->mentioned & (S_ISUID | S_ISGID)) && !(wanted->mode & S_ISVTX);
    // Nobody else may get in before the owner and the mode are right.
    mode_t mkdir_mode = !keep_owner     ? wanted->mode & ~(mode_t)077
                        : !keep_special ? wanted->mode & ~(mode_t)022
                                        : wanted->mode;
    bool keep_existing = wanted->keep_existing;
    int chdir_options;
    if (mkdir(rest, mkdir_mode) == 0) {
        if (wanted->announce) {
            wanted->announce(dir, wanted->arg);
        }
        // Nothing is left to settle if neither the owner nor the special bits need work. With an
        // owner to set, 0755 is first made as 0700; with only special bits, 0775 is first made as
        // 0755.
        keep_existing = keep_owner && keep_special;
        chdir_options = SAVEWD_SKIP_CHDIR | SAVEWD_NOFOLLOW;
        if (wanted->mode & S_IRUSR) {
            chdir_options |= SAVEWD_READABLE;
        }
    } else {
        *mkdir_errno = errno;
        // All ones stands for a directory this call did not make, whose mode is unknown.
        mkdir_mode = (mode_t)-1;
        chdir_options = SAVEWD_SKIP_CHDIR;
    }
    if (!keep_existing) {
        return settle_last_directory(dir, rest, wd, wanted, *mkdir_errno, mkdir_mode,
                                     chdir_options);
    }
    struct stat st;
    // When existing directories are kept, one already there counts as success.
    if (*mkdir_errno == 0 ||
        (*mkdir_errno != ENOENT && wanted->maker && stat(rest, &st) == 0 && S_ISDIR(st.st_mode))) {
        return last_directory::done;
    }
    return last_directory::not_created;
}

} // namespace

bool make_directory_path(char *dir, savewd *wd, const directory_request *wanted) {
    int mkdir_errno = 0;
    ptrdiff_t prefix = 0;
    // An absolute path does not depend on the working directory, so an earlier error there stops
    // only relative ones.
    if (dir[0] != '/' && wd->state == WD_ERROR) {
        mkdir_errno = wd->val.errnum;
    } else if (wanted->maker) {
        prefix = make_ancestors(dir, wd, wanted->maker, wanted->arg);
        if (prefix == -2) {
            return true; // a child does the work
        }
        if (prefix == -1) {
            mkdir_errno = errno;
        }
    }
    if (mkdir_errno == 0) {
        switch (make_last_directory(dir, dir + prefix, wd, wanted, &mkdir_errno)) {
        case last_directory::done:
            return true;
        case last_directory::failed:
            return false;
        case last_directory::not_created:
            break;
        }
    }
    error(0, mkdir_errno, _("cannot create directory %s"), quote_name(dir));
    return false;
}
