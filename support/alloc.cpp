// SPDX-License-Identifier: MIT
// Allocation that ends the process instead of failing.
#include "alloc.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "diagnostics.h"

void *alloc_or_die(size_t n) {
    void *p = malloc(n);
    // malloc may answer null for zero bytes without being out of memory.
    if (!p && n != 0) {
        exit_out_of_memory();
    }
    return p;
}

void *calloc_or_die(size_t count, size_t size) {
    void *p = calloc(count, size);
    // Also catches a count * size that overflows, for which calloc returns null.
    if (!p) {
        exit_out_of_memory();
    }
    return p;
}

void *realloc_or_die(void *p, size_t n) {
    // A null p makes this a plain allocation, which grow_or_die relies on for its first buffer.
    void *q = realloc(p, n);
    if (!q && n != 0) {
        exit_out_of_memory();
    }
    return q;
}

void *grow_or_die(void *p, size_t *n) {
    size_t size = *n;
    if (!p) {
        if (size == 0) {
            size = 64;
        }
    } else {
        // Beyond two thirds of the address space the next size would not fit.
        if (size > SIZE_MAX / 3 * 2 - 1) {
            exit_out_of_memory();
        }
        // Grows by half, rounded up so that a size of 1 still advances to 2; 64 becomes 96, then
        // 144.
        size += (size + 1) / 2;
    }
    p = realloc_or_die(p, size);
    *n = size;
    return p;
}

void *zalloc_or_die(size_t n) {
    return memset(alloc_or_die(n), 0, n);
}

void *memdup_or_die(const void *p, size_t n) {
    return memcpy(alloc_or_die(n), p, n);
}

char *strdup_or_die(const char *s) {
    return static_cast<char *>(memdup_or_die(s, strlen(s) + 1));
}

char *strndup_or_die(const char *s, size_t n) {
    // Reads at most n bytes, so s needs no NUL within them.
    char *copy = strndup(s, n);
    if (!copy) {
        exit_out_of_memory();
    }
    return copy;
}
