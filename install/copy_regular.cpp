// SPDX-License-Identifier: MIT
#include "copy_regular.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "alloc.h"
#include "copy_calls.h"
#include "copy_data.h"
#include "diagnostics.h"
#include "filetimes.h"
#include "owner.h"
#include "permissions.h"
#include "quote.h"
#include "safeio.h"
#include "temporary_file.h"

namespace {

constexpr size_t word_size = sizeof(size_t);
// A read/write loop moves data fastest with buffers near this size: larger ones
// fall out of the processor's cache.
constexpr size_t preferred_buffer = size_t(128) << 10;
constexpr size_t largest_buffer = 0x7fffffff;

// Euclid's method: 12 and 8 become 8 and 4, then 4 and 0, giving 4. The result is 0 only when both
// arguments are 0, which callers must avoid because they divide by it.
size_t gcd(size_t a, size_t b) {
    while (b != 0) {
        size_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The least common multiple of page and word size, so that a buffer aligned to it also meets the
// word alignment block_is_zero needs. With 4096 and 8 it is 4096.
size_t page_alignment() {
    long page = sysconf(_SC_PAGESIZE);
    size_t p = page > 0 ? (size_t)page : 4096;
    return p / gcd(p, word_size) * word_size;
}

// A size that is not positive or is implausibly large becomes 512. The result is therefore never
// 0, and later code divides by it.
size_t block_size_of(const struct stat *st) {
    if (st->st_blksize <= 0 || st->st_blksize > 0x20000000) {
        return 512;
    }
    return (size_t)st->st_blksize;
}

// One regular copy: what the caller gave, and what is open on the way.
struct regular_copy {
    const char *source;
    const char *dest;
    const copy_options *options;
    mode_t dest_mode;
    mode_t omitted;
    bool *dest_is_new;
    const struct stat *source_status; // as the caller saw it
    const regular_target *target;
    struct stat *made; // or null

    struct stat opened_source {};
    struct stat dest_status {};
    int source_fd = -1;
    int dest_fd = -1;
    char *temporary = nullptr; // the name the copy is made under, when not dest
    void *allocation = nullptr;
};

// True when the source, open at offset 0, has no hole before size. The probe
// moves the descriptor's offset to the hole it finds; the in-kernel copy and the
// loop read from that offset, so it is put back.
bool has_no_hole(int fd, off_t size) {
    // The end of the file counts as a hole, so a dense file yields size itself. A failed probe
    // gives -1 and counts as not dense.
    bool dense = next_hole(fd, 0) >= size;
    return lseek(fd, 0, SEEK_SET) == 0 && dense;
}

// How the bytes go, for a buffer of size bytes chosen by copy_buffer_size. A
// walked source is read in several blocks at a time, each tested on its own,
// which makes the same holes as reading block by block. The in-kernel copy is
// tried only where it is faster and writes what the loop would: every byte
// without holes to make, and from a source with no hole at all (a clone would
// keep the source's holes).
data_plan plan_data_copy(const regular_copy *c, const struct stat *source, const struct stat *dest,
                         size_t size, bool make_holes) {
    data_plan plan{};
    plan.buffer_size = size;
    plan.hole_block = make_holes ? size : 0;
    plan.source_is_regular = S_ISREG(source->st_mode);
    plan.source_size = source->st_size;
    if (make_holes && plan.source_is_regular && size % word_size == 0 && size < preferred_buffer) {
        plan.buffer_size = preferred_buffer / size * size;
    }
    plan.in_kernel = !make_holes && plan.source_is_regular && S_ISREG(dest->st_mode) &&
                     (size_t)source->st_size >= size && file_system_copies_itself(c->dest_fd) &&
                     has_no_hole(c->source_fd, source->st_size);
    return plan;
}

// Opens the source and checks that it is still the file the caller examined.
bool open_source(regular_copy *c) {
    c->source_fd = open_safely(c->source, O_RDONLY);
    if (c->source_fd < 0) {
        error(0, errno, _("cannot open %s for reading"), quote_name(c->source));
        return false;
    }
    if (fstat(c->source_fd, &c->opened_source) != 0) {
        error(0, errno, _("cannot fstat %s"), quote_name(c->source));
        return false;
    }
    if (c->opened_source.st_ino != c->source_status->st_ino ||
        c->opened_source.st_dev != c->source_status->st_dev) {
        error(0, 0, _("skipping file %s, as it was replaced while being copied"),
              quote_name(c->source));
        return false;
    }
    return true;
}

// Opens an existing destination (truncated), or creates a new one: at dest, or
// under a temporary name beside it.
bool open_destination(regular_copy *c) {
    const copy_options *options = c->options;
    mode_t omitted = c->omitted;
    if (!*c->dest_is_new) {
        c->dest_fd = open_safely(c->dest, O_WRONLY | O_TRUNC);
        if (c->dest_fd < 0 && options->remove_after_failed_open) {
            if (unlink(c->dest) != 0) {
                error(0, errno, _("cannot remove %s"), quote_name(c->dest));
                return false;
            }
            if (options->verbose) {
                printf(_("removed %s\n"), quote_name(c->dest));
            }
            *c->dest_is_new = true;
        }
        // An existing file keeps its mode; one made anew holds bits back as any new one.
        if (!*c->dest_is_new) {
            omitted = 0;
        }
    }
    c->omitted = omitted;
    if (*c->dest_is_new) {
        // With a forced mode to come, the new file never allows more than it
        // will, so nobody else can open it while the data goes in.
        mode_t create_mode = c->dest_mode & ~omitted;
        if (options->force_mode) {
            create_mode &= options->forced_mode;
        }
        c->dest_fd = c->target->by_rename
                         ? create_beside(c->dest, create_mode, &c->temporary)
                         : open_safely(c->dest, O_WRONLY | O_CREAT | O_EXCL, create_mode);
    }
    if (c->dest_fd < 0) {
        error(0, errno, _("cannot create regular file %s"), quote_name(c->dest));
        return false;
    }
    if (fstat(c->dest_fd, &c->dest_status) != 0) {
        error(0, errno, _("cannot fstat %s"), quote_name(c->dest));
        return false;
    }
    if (c->made) {
        *c->made = c->dest_status;
    }
    return true;
}

// Moves the bytes (none for an empty regular source) through one aligned buffer.
bool copy_bytes(regular_copy *c) {
    if (S_ISREG(c->opened_source.st_mode) && c->opened_source.st_size == 0) {
        return true;
    }
    bool make_holes;
    size_t size =
        copy_buffer_size(&c->opened_source, &c->dest_status, c->options->sparse_mode, &make_holes);
    data_plan plan = plan_data_copy(c, &c->opened_source, &c->dest_status, size, make_holes);
    size_t alignment = page_alignment();
    size_t slop = alignment + word_size - 1;
    c->allocation = alloc_or_die(plan.buffer_size + slop);
    uintptr_t start = (uintptr_t)c->allocation;
    plan.buffer = (char *)((start + alignment - 1) / alignment * alignment);
    switch (copy_file_data(c->source_fd, c->dest_fd, &plan)) {
    case data_copied:
        return true;
    case data_read_failed:
        error(0, errno, _("reading %s"), quote_name(c->source));
        return false;
    case data_write_failed:
        error(0, errno, _("writing %s"), quote_name(c->dest));
        return false;
    case data_seek_failed:
        error(0, errno, _("cannot lseek %s"), quote_name(c->dest));
        return false;
    }
    return false;
}

// Times, owner and permissions, through the open destination.
bool apply_attributes_through_descriptor(regular_copy *c) {
    const copy_options *options = c->options;
    const struct stat *source_status = c->source_status;
    if (options->keep_times) {
        struct timespec times[2] = {source_status->st_atim, source_status->st_mtim};
        if (set_file_times_fd(c->dest_fd, c->dest, times) != 0) {
            error(0, errno, _("preserving times for %s"), quote_name(c->dest));
            if (options->keep_strict) {
                return false;
            }
        }
    }

    mode_t source_mode = source_status->st_mode;
    if (options->keep_owner && (source_status->st_uid != c->dest_status.st_uid ||
                                source_status->st_gid != c->dest_status.st_gid)) {
        int owned =
            set_owner(options, c->dest, c->dest_fd, source_status->st_uid, source_status->st_gid);
        if (owned == -1) {
            return false;
        }
        if (owned == 0) {
            source_mode &= ~(mode_t)(S_ISUID | S_ISGID | S_ISVTX);
        }
    }

    if (options->keep_mode || options->move) {
        return copy_permissions(c->source, c->source_fd, c->dest, c->dest_fd, source_mode) == 0 ||
               !options->keep_strict;
    }
    if (options->force_mode) {
        mode_t mode = options->final_mode_set ? options->final_mode : options->forced_mode;
        return set_permissions(c->dest, c->dest_fd, mode) == 0;
    }
    mode_t omitted = c->omitted ? c->omitted & ~process_umask() : 0;
    if (omitted && change_mode(c->dest, c->dest_fd, c->dest_mode) != 0) {
        error(0, errno, _("preserving permissions for %s"), quote_name(c->dest));
        return !options->keep_strict;
    }
    return true;
}

// Closes what is open (keeping the destination open for a caller that asked),
// then gives the copy dest's name when it was made under another; a failed copy
// made under a temporary name is removed. Returns the copy's result.
bool finish(regular_copy *c, bool ok) {
    bool keep = ok && c->target->keep_fd;
    if (c->dest_fd >= 0 && !keep) {
        if (close(c->dest_fd) != 0 && ok) {
            error(0, errno, _("closing %s"), quote_name(c->dest));
            ok = false;
        }
    }
    if (c->source_fd >= 0) {
        if (close(c->source_fd) != 0 && ok) {
            error(0, errno, _("closing %s"), quote_name(c->source));
            ok = false;
        }
    }
    // Last, so that a copy that failed never took dest's name.
    if (c->temporary) {
        if (ok && rename(c->temporary, c->dest) != 0) {
            error(0, errno, _("cannot create regular file %s"), quote_name(c->dest));
            ok = false;
        }
        if (!ok) {
            unlink(c->temporary);
        }
        free(c->temporary);
    }
    if (c->target->keep_fd) {
        *c->target->keep_fd = ok ? c->dest_fd : -1;
        if (keep && !ok) {
            close(c->dest_fd);
        } else if (keep) {
            // Not for strip or any other program the caller runs meanwhile.
            fcntl(c->dest_fd, F_SETFD, FD_CLOEXEC);
        }
    }
    free(c->allocation);
    return ok;
}

} // namespace

// The least common multiple of two block sizes, or a capped at max when the multiple overflows or
// exceeds max. A zero argument is replaced by the other one, and two zeros give 8192, again
// capped.
size_t buffer_size_lcm(size_t a, size_t b, size_t max) {
    if (a == 0) {
        a = b != 0 ? b : 8192;
        return a < max ? a : max;
    }
    if (b == 0) {
        return a < max ? a : max;
    }
    size_t lcm;
    // Dividing before multiplying keeps the intermediate value small: for 4096 and 6144 the gcd is
    // 2048, so 2 * 6144 = 12288.
    size_t q = a / gcd(a, b);
    if (!__builtin_mul_overflow(q, b, &lcm) && lcm <= max) {
        return lcm;
    }
    return a < max ? a : max;
}

// When holes are to be made, the size is the destination's block, which plan_data_copy then uses
// as the unit of the zero test. Otherwise it is a multiple of both block sizes near
// preferred_buffer, or less for a small file. SPARSE_AUTO looks for fewer allocated 512-byte units
// than the size needs: a 1 MiB file needs 2048.
size_t copy_buffer_size(const struct stat *source, const struct stat *dest,
                        enum sparse_type sparse_mode, bool *make_holes) {
    size_t source_block = block_size_of(source);
    size_t dest_block = block_size_of(dest);
    size_t alignment = page_alignment();
    // Leaves room for the slop that copy_data adds, so the whole allocation stays within
    // largest_buffer.
    size_t max = largest_buffer - (alignment + word_size - 1);

    *make_holes = false;
    if (S_ISREG(dest->st_mode)) {
        if (sparse_mode == SPARSE_ALWAYS) {
            *make_holes = true;
        } else if (sparse_mode == SPARSE_AUTO && S_ISREG(source->st_mode) &&
                   (int64_t)source->st_blocks < (int64_t)source->st_size / 512) {
            *make_holes = true;
        }
    }
    if (*make_holes) {
        return dest_block;
    }

    size_t blcm = buffer_size_lcm(source_block, dest_block, max);
    size_t size = blcm > preferred_buffer ? blcm : preferred_buffer;
    // The extra byte makes the first read of a small file come back short, which copy_stream takes
    // as the end without reading again. With blocks of 4096, a file of 8192 bytes asks for 8193
    // and gets 12288.
    if (S_ISREG(source->st_mode) && source->st_size >= 0 && (size_t)source->st_size < size) {
        size = (size_t)source->st_size + 1;
    }
    size_t rounded = (size + blcm - 1) / blcm * blcm;
    // Rounding up may pass the limit; blcm itself never does, because buffer_size_lcm caps it at
    // max.
    if (rounded == 0 || rounded > max) {
        rounded = blcm;
    }
    return rounded;
}

bool copy_regular_data(const char *source, const char *dest, const copy_options *options,
                       mode_t dest_mode, mode_t omitted, bool *dest_is_new,
                       const struct stat *source_status, struct stat *made,
                       const regular_target *target) {
    static const regular_target in_place;
    regular_copy c{source,  dest,        options,       dest_mode,
                   omitted, dest_is_new, source_status, target ? target : &in_place,
                   made};
    bool ok = open_source(&c) && open_destination(&c) && copy_bytes(&c) &&
              apply_attributes_through_descriptor(&c);
    return finish(&c, ok);
}
