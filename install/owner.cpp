// SPDX-License-Identifier: MIT
#include "owner.h"

#include <errno.h>
#include <unistd.h>

#include "diagnostics.h"
#include "quote.h"

// Changes a file's owner and group through its descriptor or name and sorts failures by errno,
// which must still hold the value from the failed call when the tolerance test reads it.
bool owner_failure_tolerated(const copy_options *options) {
    return (errno == EPERM || errno == EINVAL) && !options->may_chown;
}

int set_owner(const copy_options *options, const char *name, int fd, uid_t owner, gid_t group) {
    int result = fd >= 0 ? fchown(fd, owner, group) : chown(name, owner, group);
    if (result == 0) {
        return 1;
    }
    if (owner_failure_tolerated(options)) {
        return 0;
    }
    error(0, errno, _("failed to preserve ownership for %s"), quote_name(name));
    return options->keep_strict ? -1 : 0;
}
