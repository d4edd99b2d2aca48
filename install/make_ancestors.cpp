// SPDX-License-Identifier: MIT
#include "make_ancestors.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "diagnostics.h"
#include "dirfix.h"
#include "quote.h"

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
        if (*next == '\0') {
            break; // trailing slashes end the last component
        }

        if (!(slash - component == 1 && component[0] == '.')) {
            *slash = '\0';
            int options = 0;
            int maker_errno = 0;
            if (strcmp(component, "..") == 0) {
                made_directory = false;
            } else {
                int made = maker(name, component, arg);
                if (made < 0) {
                    maker_errno = errno;
                } else {
                    if (made == 0) {
                        options = SAVEWD_READABLE;
                    }
                    made_directory = true;
                }
            }
            if (made_directory) {
                options |= SAVEWD_NOFOLLOW;
            }
            int entered = savewd_chdir(wd, component, options, nullptr);
            if (entered == -1) {
                if (maker_errno != 0 && errno == ENOENT) {
                    errno = maker_errno;
                }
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

bool make_directory_path(char *dir, savewd *wd, ancestor_maker maker, void *arg, mode_t mode,
                         directory_announcer announce, mode_t mentioned, uid_t owner, gid_t group,
                         bool keep_existing) {
    int mkdir_errno = 0;
    ptrdiff_t prefix = 0;

    if (dir[0] != '/' && wd->state == WD_ERROR) {
        mkdir_errno = wd->val.errnum;
    } else {
        if (maker) {
            prefix = make_ancestors(dir, wd, maker, arg);
            if (prefix == -2) {
                return true; // a child does the work
            }
            if (prefix == -1) {
                mkdir_errno = errno;
            }
        }
    }

    if (mkdir_errno == 0) {
        bool keep_owner = owner == (uid_t)-1 && group == (gid_t)-1;
        bool keep_special = !(mentioned & (S_ISUID | S_ISGID)) && !(mode & S_ISVTX);
        // Nobody else may get in before the owner and the mode are right.
        mode_t mkdir_mode = !keep_owner     ? mode & ~(mode_t)077
                            : !keep_special ? mode & ~(mode_t)022
                                            : mode;
        char *rest = dir + prefix;
        int chdir_options;
        if (mkdir(rest, mkdir_mode) == 0) {
            if (announce) {
                announce(dir, arg);
            }
            keep_existing = keep_owner && keep_special;
            chdir_options = SAVEWD_SKIP_CHDIR | SAVEWD_NOFOLLOW;
            if (mode & S_IRUSR) {
                chdir_options |= SAVEWD_READABLE;
            }
        } else {
            mkdir_errno = errno;
            mkdir_mode = (mode_t)-1;
            chdir_options = SAVEWD_SKIP_CHDIR;
        }

        if (keep_existing) {
            struct stat st;
            if (mkdir_errno == 0 ||
                (mkdir_errno != ENOENT && maker && stat(rest, &st) == 0 && S_ISDIR(st.st_mode))) {
                return true;
            }
        } else {
            savewd_open_result opened;
            int entered = savewd_chdir(wd, rest, chdir_options, &opened);
            if (entered == -2) {
                return true;
            }
            int chdir_errno = errno;
            bool chdir_ok = entered == 0;
            bool search_failed = !chdir_ok && (mode & S_IXUSR);
            bool unexpected =
                mkdir_errno == 0 && (search_failed || (opened.fd < 0 && (mode & S_IRUSR)));
            int fix_errno = 0;
            if (unexpected) {
                if (opened.fd >= 0) {
                    close(opened.fd);
                }
            } else {
                if (directory_owner_mode_fix(opened.fd, chdir_ok ? "." : rest, mkdir_mode, owner,
                                             group, mode, mentioned) == 0) {
                    return true;
                }
                fix_errno = errno;
            }
            if (mkdir_errno == 0 || (mkdir_errno != ENOENT && maker && fix_errno != ENOTDIR)) {
                int errnum = !unexpected ? fix_errno : search_failed ? chdir_errno : opened.errnum;
                error(0, errnum,
                      keep_owner ? _("cannot change permissions of %s")
                                 : _("cannot change owner and permissions of %s"),
                      quote_name(dir));
                return false;
            }
        }
    }

    error(0, mkdir_errno, _("cannot create directory %s"), quote_name(dir));
    return false;
}
