// SPDX-License-Identifier: MIT
#include "dirfix.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

int directory_owner_mode_fix(int fd, const char *name, mode_t made_mode, uid_t owner, gid_t group,
                             mode_t mode, mode_t mask) {
    struct stat status;
    int result = fd >= 0 ? fstat(fd, &status) : stat(name, &status);
    if (result == 0) {
        mode_t current = status.st_mode;
        if (!S_ISDIR(current)) {
            errno = ENOTDIR;
            result = -1;
        } else {
            // A change of owner may clear the set-id bits of an executable directory.
            mode_t uncertain = 0;
            // An id of -1 or one that already matches needs no call, so a directory with the right
            // owner and group skips the chown.
            if ((owner != static_cast<uid_t>(-1) && owner != status.st_uid) ||
                (group != static_cast<gid_t>(-1) && group != status.st_gid)) {
                if (fd >= 0) {
                    result = fchown(fd, owner, group);
                } else if (made_mode != static_cast<mode_t>(-1)) {
                    // A name that was just made should not be a symbolic link; if one has taken
                    // its place, lchown changes the link and not its target.
                    result = lchown(name, owner, group);
                } else {
                    result = chown(name, owner, group);
                }
                if (result == 0 && (current & (S_IXUSR | S_IXGRP | S_IXOTH))) {
                    uncertain = S_ISUID | S_ISGID;
                }
            }
            // The mode comes after the owner because of those cleared bits: with current and
            // wanted mode both 02755 the XOR is 0, yet uncertain still forces the chmod when mask
            // covers set-id bits.
            if (result == 0 && (((current ^ mode) | uncertain) & mask)) {
                // Bits outside mask keep their current value: current 0755 with mode and mask 0070
                // gives 0775.
                mode_t wanted = (mode | (current & ~mask)) & 07777;
                result = fd >= 0 ? fchmod(fd, wanted) : chmod(name, wanted);
            }
        }
    }
    if (fd >= 0) {
        if (result == 0) {
            result = close(fd);
        } else {
            // The first failure is the one to report, so closing must not replace its errno.
            int saved_errno = errno;
            close(fd);
            errno = saved_errno;
        }
    }
    return result;
}
