// SPDX-License-Identifier: MIT
// The system calls only the fast data paths use, one small function each, so
// that a build for another ABI can route them through its own layer.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

// pread, repeated after EINTR. -1 with errno on failure.
[[nodiscard]] ssize_t read_at(int fd, void *buffer, size_t n, int64_t offset);

// The offset of the first data at or after from (SEEK_DATA), or of the first
// hole (SEEK_HOLE; the end of the file counts as one). -1 with errno: ENXIO when
// from is at or past the end, or no data follows it.
[[nodiscard]] int64_t next_data(int fd, int64_t from);
[[nodiscard]] int64_t next_hole(int fd, int64_t from);

// copy_file_range of up to n bytes at both descriptors' offsets, which advance.
// Bytes copied, 0 at the end of the source, -1 with errno.
[[nodiscard]] ssize_t copy_in_kernel(int in, int out, size_t n);

// True when fd's file system copies data by itself (clones extents or copies on
// the server): there the in-kernel copy beats a read/write loop, elsewhere the
// kernel's generic copy is slower than one.
[[nodiscard]] bool file_system_copies_itself(int fd);
