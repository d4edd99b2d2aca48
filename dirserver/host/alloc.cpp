// SPDX-License-Identifier: MIT
// The server's allocators; the ones that may fail obey the fault drills.
#include "slapi.h"
#include "fault.h"
#include "internal.h"

#include <cstdio>
#include <cstdlib>

// Wraps malloc in two ways: host_alloc and host_realloc ask the fault drill first and may return
// null, while ch_malloc bypasses the drills and ends the process when memory runs out.
void *host_alloc(std::size_t size) {
    if (host_fault_take(HOST_FAULT_ALLOC)) {
        return nullptr;
    }
    // malloc(0) may return null, which a caller would take for a failure.
    return std::malloc(size ? size : 1);
}

void *host_realloc(void *p, std::size_t size) {
    if (host_fault_take(HOST_FAULT_ALLOC)) {
        // As with a failed realloc, p stays valid and still belongs to the caller.
        return nullptr;
    }
    return std::realloc(p, size ? size : 1);
}

extern "C" void *ch_malloc(size_t size) {
    void *p = std::malloc(size ? size : 1);
    if (!p) {
        std::fprintf(stderr, "ch_malloc of %zu bytes failed\n", size);
        std::exit(EXIT_FAILURE);
    }
    return p;
}

extern "C" void ch_free(void *p) {
    std::free(p);
}

extern "C" void *slapi_ch_malloc(size_t size) {
    return host_alloc(size);
}

extern "C" void slapi_ch_free(void **p) {
    if (!p) {
        return;
    }
    std::free(*p);
    *p = nullptr;
}
