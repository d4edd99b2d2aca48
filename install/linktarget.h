// SPDX-License-Identifier: MIT
// Reading the text of a symbolic link.
#pragma once

#include <stddef.h>

// Newly allocated text of the link name (size: its expected length, e.g. the
// st_size of its status), read whole even when it grew meanwhile. Null with
// errno on failure. The caller frees it.
[[nodiscard]] char *read_link_target(const char *name, size_t size);
