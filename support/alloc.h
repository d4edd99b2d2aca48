// SPDX-License-Identifier: MIT
// Allocation that never returns failure: exhaustion ends the process through
// exit_out_of_memory ("memory exhausted", failure_exit_status).
#pragma once

#include <stddef.h>

// malloc(n); a null result for n == 0 is returned as it is.
[[nodiscard]] void *alloc_or_die(size_t n);
// calloc(count, size); any null result ends the process.
[[nodiscard]] void *calloc_or_die(size_t count, size_t size);
// realloc(p, n); a null result for n == 0 is returned as it is.
[[nodiscard]] void *realloc_or_die(void *p, size_t n);
// Grows a buffer of *n bytes. With p null, *n of 0 becomes 64 and any other size
// stays; otherwise *n grows by (*n + 1) / 2, and a size above two thirds of the
// address space (SIZE_MAX / 3 * 2 - 1) ends the process. Reallocates to the new
// size and stores it in *n.
[[nodiscard]] void *grow_or_die(void *p, size_t *n);
// alloc_or_die(n) filled with zero bytes.
[[nodiscard]] void *zalloc_or_die(size_t n);
// Copy of the n bytes at p.
[[nodiscard]] void *memdup_or_die(const void *p, size_t n);
// Copy of s with its NUL.
[[nodiscard]] char *strdup_or_die(const char *s);
// Copy of at most n bytes of s plus a NUL.
[[nodiscard]] char *strndup_or_die(const char *s, size_t n);
