// SPDX-License-Identifier: MIT
#include "permissions.h"

#include <acl/libacl.h>
#include <errno.h>
#include <sys/acl.h>
#include <sys/stat.h>

#include "diagnostics.h"
#include "quote.h"

// Applies a mode, or the access control list of another file, through a descriptor when there is
// one and otherwise by name. set_permissions builds the list from the mode and copy_permissions
// reads it from the source; both write the list first and the special bits after it. When the file
// system rejects lists, both turn to the plain mode bits.
static constexpr mode_t special_bits = S_ISUID | S_ISGID | S_ISVTX;

// Errors with which libacl says the file system has no usable lists.
static bool acl_not_supported(int error_number) {
    return error_number == EOPNOTSUPP || error_number == ENOSYS || error_number == EINVAL;
}

int change_mode(const char *name, int fd, mode_t mode) {
    return fd >= 0 ? fchmod(fd, mode) : chmod(name, mode);
}

static int set_access_list(const char *name, int fd, acl_t acl) {
    return fd >= 0 ? acl_set_fd(fd, acl) : acl_set_file(name, ACL_TYPE_ACCESS, acl);
}

int set_permissions(const char *name, int fd, mode_t mode) {
    acl_t acl = acl_from_mode(mode);
    if (!acl) {
        error(0, errno, "%s", quote_name(name));
        return -1;
    }
    if (set_access_list(name, fd, acl) != 0) {
        // Saved at once because acl_free may change errno, which decides about the fallback and
        // goes into the message.
        int saved_errno = errno;
        acl_free(acl);
        if (acl_not_supported(saved_errno)) {
            if (change_mode(name, fd, mode) == 0) {
                return 0;
            }
            saved_errno = errno;
        }
        error(0, saved_errno, _("setting permissions for %s"), quote_name(name));
        return -1;
    }
    acl_free(acl);

    // The default list is removed by name even when fd is given, so name must be valid too. A mode
    // without its type bits, such as plain 0755, skips this step.
    if (S_ISDIR(mode) && acl_delete_def_file(name) != 0) {
        error(0, errno, _("setting permissions for %s"), quote_name(name));
        return -1;
    }
    // The list does not carry the set-id and sticky bits.
    if ((mode & special_bits) && change_mode(name, fd, mode) != 0) {
        error(0, errno, _("preserving permissions for %s"), quote_name(name));
        return -1;
    }
    return 0;
}

int copy_permissions(const char *source, int source_fd, const char *dest, int dest_fd,
                     mode_t mode) {
    acl_t acl = source_fd >= 0 ? acl_get_fd(source_fd) : acl_get_file(source, ACL_TYPE_ACCESS);
    if (!acl) {
        if (acl_not_supported(errno)) {
            return set_permissions(dest, dest_fd, mode);
        }
        error(0, errno, "%s", quote_name(source));
        return -1;
    }

    if (set_access_list(dest, dest_fd, acl) != 0) {
        int saved_errno = errno;
        if (acl_not_supported(saved_errno)) {
            int entries = acl_entries(acl);
            acl_free(acl);
            // Three entries are just owner, group and others. A longer list holds entries that
            // mode bits cannot express, so the mode is still applied but the copy counts as
            // failed.
            if (entries == 3) {
                // The list says no more than the mode bits do.
                if (change_mode(dest, dest_fd, mode) == 0) {
                    return 0;
                }
                saved_errno = errno;
            } else {
                (void)change_mode(dest, dest_fd, mode);
            }
        } else {
            acl_free(acl);
            (void)change_mode(dest, dest_fd, mode);
        }
        error(0, saved_errno, _("preserving permissions for %s"), quote_name(dest));
        return -1;
    }
    acl_free(acl);

    if ((mode & special_bits) && change_mode(dest, dest_fd, mode) != 0) {
        error(0, errno, _("preserving permissions for %s"), quote_name(dest));
        return -1;
    }

    // Default lists are read and written by name, so both names must be valid even when
    // descriptors are given.
    if (S_ISDIR(mode)) {
        acl = acl_get_file(source, ACL_TYPE_DEFAULT);
        if (!acl) {
            error(0, errno, "%s", quote_name(source));
            return -1;
        }
        if (acl_set_file(dest, ACL_TYPE_DEFAULT, acl) != 0) {
            int saved_errno = errno;
            acl_free(acl);
            error(0, saved_errno, _("preserving permissions for %s"), quote_name(dest));
            return -1;
        }
        acl_free(acl);
    }
    return 0;
}

mode_t process_umask() {
    // All ones marks a value not read yet; umask returns permission bits only, so it cannot be a
    // real result.
    static mode_t cached = static_cast<mode_t>(-1);
    if (cached == static_cast<mode_t>(-1)) {
        // The umask can be read only by setting it, so it is zero for a moment and put straight
        // back. A later change by the process is not seen here.
        cached = umask(0);
        umask(cached);
    }
    return cached;
}
