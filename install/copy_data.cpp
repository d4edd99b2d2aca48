// SPDX-License-Identifier: MIT
#include "copy_data.h"

#include <errno.h>
#include <unistd.h>

#include "copy_calls.h"
#include "copy_regular.h"
#include "retry.h"

namespace {

// Words of the copy buffer are read through this type, so that the zero test
// may look at bytes as words.
typedef size_t __attribute__((__may_alias__)) buffer_word;

constexpr size_t in_kernel_chunk = size_t(1) << 30;

// Where the walk over a regular source stands.
struct walk_state {
    int64_t dest_at = 0; // the destination's file offset
    int64_t reached = 0; // the end of the bytes read so far
    bool at_end = false; // a read returned 0 at reached
};

// Writes len bytes of the buffer as the bytes at offset of the destination.
data_result write_run(int out, const char *p, size_t len, int64_t offset, walk_state *walk) {
    if (len == 0) {
        return data_copied;
    }
    if (walk->dest_at != offset) {
        if (lseek(out, (off_t)offset, SEEK_SET) < 0) {
            return data_seek_failed;
        }
        walk->dest_at = offset;
    }
    if (full_write(out, p, len) != len) {
        return data_write_failed;
    }
    walk->dest_at += (int64_t)len;
    return data_copied;
}

// Writes the n bytes read from offset, leaving out every whole hole_block of
// zeros (the last one may be short) and joining the others into one write each.
data_result write_blocks(int out, const data_plan *plan, size_t n, int64_t offset,
                         walk_state *walk) {
    size_t run = 0;
    for (size_t at = 0; at < n; at += plan->hole_block) {
        size_t len = n - at < plan->hole_block ? n - at : plan->hole_block;
        if (block_is_zero(plan->buffer + at, len)) {
            data_result r =
                write_run(out, plan->buffer + run, at - run, offset + (int64_t)run, walk);
            if (r != data_copied) {
                return r;
            }
            run = at + len;
        }
    }
    return write_run(out, plan->buffer + run, n - run, offset + (int64_t)run, walk);
}

// Copies the bytes [start, end) of the source, or up to its end.
data_result copy_region(int in, int out, const data_plan *plan, int64_t start, int64_t end,
                        walk_state *walk) {
    int64_t at = start;
    while (at < end) {
        size_t want = plan->buffer_size;
        if (end - at < (int64_t)want) {
            want = (size_t)(end - at);
        }
        ssize_t n = read_at(in, plan->buffer, want, at);
        if (n < 0) {
            return data_read_failed;
        }
        if (n == 0) {
            walk->at_end = true;
            walk->reached = at;
            return data_copied;
        }
        data_result r = write_blocks(out, plan, (size_t)n, at, walk);
        if (r != data_copied) {
            return r;
        }
        at += n;
        walk->reached = at;
    }
    return data_copied;
}

int64_t round_up(int64_t offset, int64_t block) {
    if (offset > INT64_MAX - block) {
        return INT64_MAX;
    }
    return (offset + block - 1) / block * block;
}

// Reads only the blocks that meet a data region: a block wholly inside a hole
// is zero and would become a hole anyway.
data_result copy_extents(int in, int out, const data_plan *plan) {
    const int64_t block = (int64_t)plan->hole_block;
    walk_state walk;
    int64_t next = 0; // every block before it is done
    while (!walk.at_end) {
        int64_t data = next_data(in, next);
        int64_t end;
        if (data < 0) {
            if (errno == ENXIO) {
                break;
            }
            // No map of the file here: the rest is read as data.
            data = next;
            end = INT64_MAX;
        } else {
            int64_t hole = next_hole(in, data);
            end = hole < 0 ? INT64_MAX : round_up(hole, block);
        }
        int64_t start = data / block * block;
        if (start < next) {
            start = next;
        }
        // A map that does not move forward is not trusted: the rest is read.
        if (end <= start) {
            end = INT64_MAX;
        }
        data_result r = copy_region(in, out, plan, start, end, &walk);
        if (r != data_copied) {
            return r;
        }
        next = end;
    }
    int64_t length =
        walk.at_end ? walk.reached : (next > plan->source_size ? next : plan->source_size);
    // The seeks alone leave a final hole outside the file.
    if (walk.dest_at < length && ftruncate(out, (off_t)length) != 0) {
        return data_write_failed;
    }
    return data_copied;
}

// The read/write loop from the descriptors' offsets.
data_result copy_stream(int in, int out, const data_plan *plan) {
    bool last_was_hole = false;
    for (;;) {
        ssize_t n = retry_after_signal(-1, read, in, plan->buffer, plan->buffer_size);
        if (n < 0) {
            return data_read_failed;
        }
        if (n == 0) {
            break;
        }
        if (plan->hole_block != 0 && block_is_zero(plan->buffer, (size_t)n)) {
            if (lseek(out, n, SEEK_CUR) < 0) {
                return data_seek_failed;
            }
            last_was_hole = true;
            continue;
        }
        if (full_write(out, plan->buffer, (size_t)n) != (size_t)n) {
            return data_write_failed;
        }
        last_was_hole = false;
        if ((size_t)n < plan->buffer_size && plan->source_is_regular) {
            break;
        }
    }
    if (last_was_hole) {
        off_t length = lseek(out, 0, SEEK_CUR);
        if (length < 0 || ftruncate(out, length) != 0) {
            return data_write_failed;
        }
    }
    return data_copied;
}

} // namespace

bool block_is_zero(char *p, size_t n) {
    char saved = p[n];
    p[n] = 1;
    const buffer_word *w = reinterpret_cast<const buffer_word *>(p);
    while (*w == 0) {
        w++;
    }
    const char *q = reinterpret_cast<const char *>(w);
    while (*q == 0) {
        q++;
    }
    p[n] = saved;
    return (size_t)(q - p) == n;
}

data_result copy_file_data(int in, int out, const data_plan *plan) {
    if (plan->hole_block != 0 && plan->source_is_regular) {
        return copy_extents(in, out, plan);
    }
    if (plan->in_kernel) {
        // Whatever it refuses, and wherever it stops, the loop below goes on
        // from the offsets it reached (and reports a real error itself).
        while (copy_in_kernel(in, out, in_kernel_chunk) > 0) {
        }
    }
    return copy_stream(in, out, plan);
}
