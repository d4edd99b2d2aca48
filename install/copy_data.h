// SPDX-License-Identifier: MIT
// Moving the bytes of one file into another: the read/write loop, with holes
// for whole blocks of zeros, a walk over the data regions of a regular source,
// and the in-kernel copy in front of the loop.
#pragma once

#include <stddef.h>
#include <stdint.h>

// How copy_file_data moves the bytes (copy_regular_data chooses it).
struct data_plan {
    char *buffer;       // word-aligned, buffer_size bytes and a word more (the sentinel)
    size_t buffer_size; // bytes per read
    size_t hole_block;  // 0: every byte is written; else whole blocks of zeros of
                        // this size, counted from the start, become holes
    bool source_is_regular;
    bool in_kernel;      // first copy_file_range until it refuses or ends
    int64_t source_size; // of a regular source when it was opened
};

enum data_result { data_copied, data_read_failed, data_write_failed, data_seek_failed };

// Copies from in's offset (0 for a walked source) to out until the end of in.
// A regular source whose holes are to be kept is read at its data regions only
// (every block outside them is zero), buffer_size bytes at a time, with each
// hole_block tested on its own; other sources are read buffer_size bytes at a
// time, with a short read of a regular file taken as its end. A destination
// ending in a hole gets its full length. On failure errno tells why.
[[nodiscard]] data_result copy_file_data(int in, int out, const data_plan *plan);

// True when the n bytes at p are all zero. p must be word-aligned; p[n] is
// briefly overwritten: it and the word holding it must be writable.
[[nodiscard]] bool block_is_zero(char *p, size_t n);
