// SPDX-License-Identifier: MIT
#include "stack_room.h"

#include <fcntl.h>
#include <stdint.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The kernel's default stack_guard_gap: 256 pages.
constexpr uintptr_t guard_pages = 256;

struct stack_mapping {
    bool found;
    uintptr_t from, to;  // the mapping that holds the probe address
    uintptr_t below_end; // end of the nearest mapping below it, 0 when none
};

// Reads only the "from-to" field of each line, a byte at a time through a
// static buffer: the stack may already be too short for a large local one.
stack_mapping find_mapping(uintptr_t probe) {
    stack_mapping result = {false, 0, 0, 0};
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return result;
    }
    static char buffer[4096];
    enum { in_from, in_to, in_rest } field = in_from;
    uintptr_t from = 0, to = 0;
    ssize_t n;
    while (!result.found && (n = read(fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < n; i++) {
            char c = buffer[i];
            if (c == '\n') {
                if (from <= probe && probe < to) {
                    result = {true, from, to, result.below_end};
                    break;
                }
                if (to <= probe) {
                    result.below_end = to;
                }
                field = in_from;
                from = to = 0;
                continue;
            }
            if (field == in_rest) {
                continue;
            }
            unsigned digit;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else {
                field = field == in_from && c == '-' ? in_to : in_rest;
                continue;
            }
            uintptr_t &value = field == in_from ? from : to;
            value = value * 16 + digit;
        }
    }
    close(fd);
    return result;
}

uintptr_t stack_limit() {
    struct rlimit limit;
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= UINTPTR_MAX) {
        return UINTPTR_MAX;
    }
    return static_cast<uintptr_t>(limit.rlim_cur);
}

uintptr_t find_floor(uintptr_t here) {
    uintptr_t limit = stack_limit();
    uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    stack_mapping mapping = find_mapping(here);
    if (!mapping.found) {
        // Without the map, assume the arguments took all that Linux lets them
        // (a quarter of the limit, at least 128 KiB) and the start-up 64 KiB more.
        uintptr_t above = (limit / 4 > (128u << 10) ? limit / 4 : 128u << 10) + (64u << 10);
        uintptr_t top = here + above < here ? UINTPTR_MAX : here + above;
        uintptr_t floor = top > limit ? top - limit : 0;
        return floor < here ? floor : here;
    }
    uintptr_t floor = mapping.to > limit ? mapping.to - limit : 0;
    if (floor > mapping.from) {
        floor = mapping.from;
    }
    uintptr_t gap = guard_pages * page;
    if (mapping.below_end != 0 && floor < mapping.below_end + gap) {
        floor = mapping.below_end + gap < mapping.from ? mapping.below_end + gap : mapping.from;
    }
    return floor;
}

} // namespace

size_t stack_room() {
    static uintptr_t floor = 0;
    static bool measured = false;
    uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (!measured) {
        floor = find_floor(here);
        measured = true;
    }
    return here > floor ? here - floor : 0;
}
