// SPDX-License-Identifier: MIT
// How much further the main thread's stack can grow.
#pragma once

#include <stddef.h>

// Bytes between the caller's frame and the lowest address the stack may reach:
// the stack mapping may grow down to its top less the stack limit, but what is
// already mapped stays usable (the arguments alone may take more than the
// limit), and the kernel keeps a guard gap above the mapping below. Measured
// once per process from /proc/self/maps; without it, the arguments are assumed
// as large as Linux allows. 0 when the caller is already past the floor.
size_t stack_room();
