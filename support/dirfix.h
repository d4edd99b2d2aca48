// SPDX-License-Identifier: MIT
// Owner and mode of a directory just made.
#pragma once

#include <sys/types.h>

// Gives the directory (through fd when it is not -1, else by name) the owner and
// group (each -1 for unchanged) and the mode bits selected by mask. made_mode is
// the mode it was made with, or (mode_t)-1 when it was not just made (then links
// are followed when changing the owner by name). Fails with ENOTDIR when it is not
// a directory. fd is always closed. 0, or -1 with errno.
[[nodiscard]] int directory_owner_mode_fix(int fd, const char *name, mode_t made_mode, uid_t owner,
                                           gid_t group, mode_t mode, mode_t mask);
