// SPDX-License-Identifier: MIT
#include "copy_regular.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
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

namespace {

constexpr size_t word_size = sizeof(size_t);
// A read/write loop moves data fastest with buffers near this size: larger ones
// fall out of the processor's cache.
constexpr size_t preferred_buffer = size_t(128) << 10;
constexpr size_t largest_buffer = 0x7fffffff;

size_t gcd(size_t a, size_t b) {
    while (b != 0) {
        size_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

size_t page_alignment() {
    long page = sysconf(_SC_PAGESIZE);
    size_t p = page > 0 ? (size_t)page : 4096;
    return p / gcd(p, word_size) * word_size;
}

size_t block_size_of(const struct stat *st) {
    if (st->st_blksize <= 0 || st->st_blksize > 0x20000000) {
        return 512;
    }
    return (size_t)st->st_blksize;
}

struct copy_files {
    int source_fd = -1;
    int dest_fd = -1;
    void *allocation = nullptr;
};

// True when the source, open at offset 0, has no hole before size. The probe
// moves the descriptor's offset to the hole it finds; the in-kernel copy and the
// loop read from that offset, so it is put back.
bool has_no_hole(int fd, off_t size) {
    bool dense = next_hole(fd, 0) >= size;
    return lseek(fd, 0, SEEK_SET) == 0 && dense;
}

// How the bytes go, for a buffer of size bytes chosen by copy_buffer_size. A
// walked source is read in several blocks at a time, each tested on its own,
// which makes the same holes as reading block by block. The in-kernel copy is
// tried only where it is faster and writes what the loop would: every byte
// without holes to make, and from a source with no hole at all (a clone would
// keep the source's holes).
data_plan plan_data_copy(const copy_files *files, const struct stat *source,
                         const struct stat *dest, size_t size, bool make_holes) {
    data_plan plan{};
    plan.buffer_size = size;
    plan.hole_block = make_holes ? size : 0;
    plan.source_is_regular = S_ISREG(source->st_mode);
    plan.source_size = source->st_size;
    if (make_holes && plan.source_is_regular && size % word_size == 0 && size < preferred_buffer) {
        plan.buffer_size = preferred_buffer / size * size;
    }
    plan.in_kernel = !make_holes && plan.source_is_regular && S_ISREG(dest->st_mode) &&
                     (size_t)source->st_size >= size && file_system_copies_itself(files->dest_fd) &&
                     has_no_hole(files->source_fd, source->st_size);
    return plan;
}

bool copy_data(const char *source, const char *dest, const copy_options *options, mode_t dest_mode,
               mode_t omitted, bool *dest_is_new, const struct stat *source_status,
               copy_files *files, struct stat *made) {
    files->source_fd = open_safely(source, O_RDONLY);
    if (files->source_fd < 0) {
        error(0, errno, _("cannot open %s for reading"), quote_name(source));
        return false;
    }
    struct stat opened_source;
    if (fstat(files->source_fd, &opened_source) != 0) {
        error(0, errno, _("cannot fstat %s"), quote_name(source));
        return false;
    }
    if (opened_source.st_ino != source_status->st_ino ||
        opened_source.st_dev != source_status->st_dev) {
        error(0, 0, _("skipping file %s, as it was replaced while being copied"),
              quote_name(source));
        return false;
    }

    if (!*dest_is_new) {
        files->dest_fd = open_safely(dest, O_WRONLY | O_TRUNC);
        if (files->dest_fd < 0 && options->remove_after_failed_open) {
            if (unlink(dest) != 0) {
                error(0, errno, _("cannot remove %s"), quote_name(dest));
                return false;
            }
            if (options->verbose) {
                printf(_("removed %s\n"), quote_name(dest));
            }
            *dest_is_new = true;
        }
        // An existing file keeps its mode; one made anew holds bits back as any new one.
        if (!*dest_is_new) {
            omitted = 0;
        }
    }
    if (*dest_is_new) {
        // With a forced mode to come, the new file never allows more than it
        // will, so nobody else can open it while the data goes in.
        mode_t create_mode = dest_mode & ~omitted;
        if (options->force_mode) {
            create_mode &= options->forced_mode;
        }
        files->dest_fd = open_safely(dest, O_WRONLY | O_CREAT | O_EXCL, create_mode);
    }
    if (files->dest_fd < 0) {
        error(0, errno, _("cannot create regular file %s"), quote_name(dest));
        return false;
    }
    struct stat dest_status;
    if (fstat(files->dest_fd, &dest_status) != 0) {
        error(0, errno, _("cannot fstat %s"), quote_name(dest));
        return false;
    }
    if (made) {
        *made = dest_status;
    }

    if (!(S_ISREG(opened_source.st_mode) && opened_source.st_size == 0)) {
        bool make_holes;
        size_t size =
            copy_buffer_size(&opened_source, &dest_status, options->sparse_mode, &make_holes);
        data_plan plan = plan_data_copy(files, &opened_source, &dest_status, size, make_holes);
        size_t alignment = page_alignment();
        size_t slop = alignment + word_size - 1;
        files->allocation = alloc_or_die(plan.buffer_size + slop);
        uintptr_t start = (uintptr_t)files->allocation;
        plan.buffer = (char *)((start + alignment - 1) / alignment * alignment);
        switch (copy_file_data(files->source_fd, files->dest_fd, &plan)) {
        case data_copied:
            break;
        case data_read_failed:
            error(0, errno, _("reading %s"), quote_name(source));
            return false;
        case data_write_failed:
            error(0, errno, _("writing %s"), quote_name(dest));
            return false;
        case data_seek_failed:
            error(0, errno, _("cannot lseek %s"), quote_name(dest));
            return false;
        }
    }

    if (options->keep_times) {
        struct timespec times[2] = {source_status->st_atim, source_status->st_mtim};
        if (set_file_times_fd(files->dest_fd, dest, times) != 0) {
            error(0, errno, _("preserving times for %s"), quote_name(dest));
            if (options->keep_strict) {
                return false;
            }
        }
    }

    mode_t source_mode = source_status->st_mode;
    if (options->keep_owner && (source_status->st_uid != dest_status.st_uid ||
                                source_status->st_gid != dest_status.st_gid)) {
        int owned =
            set_owner(options, dest, files->dest_fd, source_status->st_uid, source_status->st_gid);
        if (owned == -1) {
            return false;
        }
        if (owned == 0) {
            source_mode &= ~(mode_t)(S_ISUID | S_ISGID | S_ISVTX);
        }
    }

    if (options->keep_mode || options->move) {
        if (copy_permissions(source, files->source_fd, dest, files->dest_fd, source_mode) != 0 &&
            options->keep_strict) {
            return false;
        }
    } else if (options->force_mode) {
        mode_t mode = options->final_mode_set ? options->final_mode : options->forced_mode;
        if (set_permissions(dest, files->dest_fd, mode) != 0) {
            return false;
        }
    } else if (omitted) {
        omitted &= ~process_umask();
        if (omitted && change_mode(dest, files->dest_fd, dest_mode) != 0) {
            error(0, errno, _("preserving permissions for %s"), quote_name(dest));
            if (options->keep_strict) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

size_t full_write(int fd, const void *buffer, size_t n) {
    const char *p = static_cast<const char *>(buffer);
    size_t written = 0;
    while (written < n) {
        ssize_t w = write_retry(fd, p + written, n - written);
        if (w < 0) {
            break;
        }
        if (w == 0) {
            errno = ENOSPC;
            break;
        }
        written += (size_t)w;
    }
    return written;
}

size_t buffer_size_lcm(size_t a, size_t b, size_t max) {
    if (a == 0) {
        a = b != 0 ? b : 8192;
        return a < max ? a : max;
    }
    if (b == 0) {
        return a < max ? a : max;
    }
    size_t lcm;
    size_t q = a / gcd(a, b);
    if (!__builtin_mul_overflow(q, b, &lcm) && lcm <= max) {
        return lcm;
    }
    return a < max ? a : max;
}

size_t copy_buffer_size(const struct stat *source, const struct stat *dest,
                        enum sparse_type sparse_mode, bool *make_holes) {
    size_t source_block = block_size_of(source);
    size_t dest_block = block_size_of(dest);
    size_t alignment = page_alignment();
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
    if (S_ISREG(source->st_mode) && source->st_size >= 0 && (size_t)source->st_size < size) {
        size = (size_t)source->st_size + 1;
    }
    size_t rounded = (size + blcm - 1) / blcm * blcm;
    if (rounded == 0 || rounded > max) {
        rounded = blcm;
    }
    return rounded;
}

bool copy_regular_data(const char *source, const char *dest, const copy_options *options,
                       mode_t dest_mode, mode_t omitted, bool *dest_is_new,
                       const struct stat *source_status, struct stat *made) {
    copy_files files;
    bool ok = copy_data(source, dest, options, dest_mode, omitted, dest_is_new, source_status,
                        &files, made);
    if (files.dest_fd >= 0) {
        if (close(files.dest_fd) != 0 && ok) {
            error(0, errno, _("closing %s"), quote_name(dest));
            ok = false;
        }
    }
    if (files.source_fd >= 0) {
        if (close(files.source_fd) != 0 && ok) {
            error(0, errno, _("closing %s"), quote_name(source));
            ok = false;
        }
    }
    free(files.allocation);
    return ok;
}
