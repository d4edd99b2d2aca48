// The server's allocators and the fault drills that can make them fail.
#include "slapi.h"
#include "fault.h"
#include "internal.h"

#include <cstdio>
#include <cstdlib>

namespace {
struct drill {
    bool armed;
    int successes;
};
drill drills[HOST_FAULT_SITES];
} // namespace

void host_fault_arm(host_fault_site site, int successes) {
    drills[site] = drill{true, successes};
}

bool host_fault_pending(host_fault_site site) {
    return drills[site].armed;
}

void host_fault_clear() {
    for (drill &d : drills)
        d = drill{false, 0};
}

bool host_fault_take(host_fault_site site) {
    drill &d = drills[site];
    if (!d.armed)
        return false;
    if (d.successes > 0) {
        d.successes--;
        return false;
    }
    d.armed = false;
    return true;
}

void *host_alloc(std::size_t size) {
    if (host_fault_take(HOST_FAULT_ALLOC))
        return nullptr;
    return std::malloc(size ? size : 1);
}

void *host_realloc(void *p, std::size_t size) {
    if (host_fault_take(HOST_FAULT_ALLOC))
        return nullptr;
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
    if (!p)
        return;
    std::free(*p);
    *p = nullptr;
}
