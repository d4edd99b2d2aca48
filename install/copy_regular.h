// SPDX-License-Identifier: MIT
// Copying the data of a regular file (or of a special file read like one) into
// a new or truncated destination, with holes where the source has them.
#pragma once

#include <stddef.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "copy_options.h"
#include "safeio.h" // full_write, with which the data goes out

// Where a regular copy goes and what the caller keeps of it.
struct regular_target {
    // Made under a temporary name beside dest and renamed over it once its data
    // and attributes are in: dest never names a partial copy.
    bool by_rename = false;
    // Receives the open destination, which the caller closes; -1 on failure.
    int *keep_fd = nullptr;
};

// Makes dest and copies source's bytes into it, then applies times, owner and
// permissions through the open descriptor. dest_mode is the source's permission
// bits; omitted are the bits of it left out at creation and added back at the
// end. An existing dest (*dest_is_new false) is truncated, or with
// remove_after_failed_open removed and made anew (*dest_is_new becomes true).
// source_status is what the caller saw; a source replaced since is skipped.
// made, when given, receives the status of the open destination (taken before
// the data went in). A file made under a temporary name is removed again when
// the copy fails. Reports every failure; returns success.
[[nodiscard]] bool copy_regular_data(const char *source, const char *dest,
                                     const copy_options *options, mode_t dest_mode, mode_t omitted,
                                     bool *dest_is_new, const struct stat *source_status,
                                     struct stat *made = nullptr,
                                     const regular_target *target = nullptr);

// The least common multiple of two block sizes when it is at most max, else the
// smaller of a and max (a 0 takes the other size, or 8192 for two zeros).
[[nodiscard]] size_t buffer_size_lcm(size_t a, size_t b, size_t max);

// Size of the copy buffer for these two files (the rule copy_regular_data uses);
// *make_holes tells whether blocks of zeros become holes.
[[nodiscard]] size_t copy_buffer_size(const struct stat *source, const struct stat *dest,
                                      enum sparse_type sparse_mode, bool *make_holes);
