// SPDX-License-Identifier: MIT
// Giving a file its owner and group.
#pragma once

#include <sys/types.h>

#include "copy_options.h"

// True when errno is EPERM or EINVAL and options->may_chown is off: an
// unprivileged process may fail to give files away.
bool owner_failure_tolerated(const copy_options *options);

// fchown on fd, or chown on name when fd is -1. 1 done; 0 failed but tolerated
// or reported (the caller then drops the set-id and sticky bits from the mode it
// applies next); -1 failed, reported, and fatal for the copy (keep_strict).
int set_owner(const copy_options *options, const char *name, int fd, uid_t owner, gid_t group);
