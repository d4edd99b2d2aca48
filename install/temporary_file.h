// SPDX-License-Identifier: MIT
// New files and links under temporary names beside a destination, to be
// renamed over it once they are complete: the destination's name then always
// holds either its old contents or the whole new ones.
#pragma once

#include <sys/types.h>

// Creates a new file exclusively in dest's directory with mode (subject to the
// umask and default lists like any creation) and opens it for writing. Returns
// the descriptor and its name in *name (newly allocated; the caller frees it),
// or -1 with errno and *name null.
[[nodiscard]] int create_beside(const char *dest, mode_t mode, char **name);

// Makes a new hard link to existing in dest's directory. Returns 0 and its name
// in *name (newly allocated), or -1 with errno and *name null.
[[nodiscard]] int link_beside(const char *existing, const char *dest, char **name);
