// SPDX-License-Identifier: MIT
// Allocation shared by the host's own records.
#pragma once

#include <cstddef>

// malloc and realloc that a fault drill can make fail; free with free().
void *host_alloc(std::size_t size);
void *host_realloc(void *p, std::size_t size);
