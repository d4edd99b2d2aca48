// SPDX-License-Identifier: MIT
// Times are applied with microsecond precision (nanoseconds truncated), through
// utimensat/futimens rather than the older microsecond calls: same effect, and
// UTIME_OMIT can leave one of the two times alone.
#include "filetimes.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "alloc.h"
#include "diagnostics.h"
#include "hash.h"

static struct timespec to_microseconds(struct timespec time) {
    if (time.tv_nsec != UTIME_NOW && time.tv_nsec != UTIME_OMIT) {
        time.tv_nsec -= time.tv_nsec % 1000;
    }
    return time;
}

int set_file_times_fd(int fd, const char *name, const struct timespec times[2]) {
    struct timespec truncated[2];
    const struct timespec *applied = nullptr;
    if (times) {
        truncated[0] = to_microseconds(times[0]);
        truncated[1] = to_microseconds(times[1]);
        applied = truncated;
    }
    if (fd < 0) {
        return utimensat(AT_FDCWD, name, applied, 0);
    }
    if (futimens(fd, applied) == 0) {
        return 0;
    }
    if (name) {
        return utimensat(AT_FDCWD, name, applied, 0);
    }
    if (errno == ENOSYS) {
        int duplicate = dup(fd);
        if (duplicate < 0 && errno == EBADF) {
            errno = EBADF;
        } else {
            if (duplicate >= 0) {
                close(duplicate);
            }
            errno = ENOSYS;
        }
    }
    return -1;
}

int set_file_times(const char *name, const struct timespec times[2]) {
    return set_file_times_fd(-1, name, times);
}

static int compare_stamps(time_t a_seconds, long a_nanoseconds, time_t b_seconds,
                          long b_nanoseconds) {
    if (a_seconds != b_seconds) {
        return a_seconds < b_seconds ? -1 : 1;
    }
    if (a_nanoseconds != b_nanoseconds) {
        return a_nanoseconds < b_nanoseconds ? -1 : 1;
    }
    return 0;
}

static constexpr long billion = 1000000000;
static constexpr long two_seconds = 2 * billion;
// Times are set with microseconds: nothing finer than this can be relied on.
static constexpr long call_resolution = 1000;

// What is known of one device's time-stamp resolution.
struct device_resolution {
    dev_t device;
    long resolution; // nanoseconds
    bool exact;
};

static size_t device_hasher(const void *entry, size_t bucket_count) {
    return static_cast<const device_resolution *>(entry)->device % bucket_count;
}

static bool device_comparator(const void *a, const void *b) {
    return static_cast<const device_resolution *>(a)->device ==
           static_cast<const device_resolution *>(b)->device;
}

static hash_table *resolution_cache;

static device_resolution *resolution_of(dev_t device) {
    if (!resolution_cache) {
        resolution_cache =
            hash_table_create(16, nullptr, device_hasher, device_comparator, nullptr);
        if (!resolution_cache) {
            exit_out_of_memory();
        }
    }
    device_resolution probe = {device, 0, false};
    auto *known = static_cast<device_resolution *>(hash_table_lookup(resolution_cache, &probe));
    if (known) {
        return known;
    }
    known = static_cast<device_resolution *>(alloc_or_die(sizeof *known));
    *known = {device, two_seconds, false};
    if (hash_table_insert(resolution_cache, known) != known) {
        exit_out_of_memory();
    }
    return known;
}

int compare_times(const char *dest_name, const struct stat *dest_status,
                  const struct stat *source_status, int options) {
    time_t source_seconds = source_status->st_mtim.tv_sec;
    long source_nanoseconds = source_status->st_mtim.tv_nsec;
    time_t dest_seconds = dest_status->st_mtim.tv_sec;
    long dest_nanoseconds = dest_status->st_mtim.tv_nsec;

    if (!(options & COMPARE_TIMES_TRUNCATE_SOURCE)) {
        return compare_stamps(dest_seconds, dest_nanoseconds, source_seconds, source_nanoseconds);
    }

    device_resolution *known = resolution_of(dest_status->st_dev);
    long resolution = known->resolution;
    if (known->exact) {
        time_t seconds =
            resolution == two_seconds ? source_seconds & ~static_cast<time_t>(1) : source_seconds;
        return compare_stamps(dest_seconds, dest_nanoseconds, seconds,
                              source_nanoseconds - source_nanoseconds % resolution);
    }

    // First estimate: the coarsest resolution the destination's own stamps allow.
    long access_ns = dest_status->st_atim.tv_nsec;
    long change_ns = dest_status->st_ctim.tv_nsec;
    long modify_ns = dest_nanoseconds;
    time_t seconds_mask = ~static_cast<time_t>(0);
    if (access_ns % 10000 || change_ns % 10000 || modify_ns % 10000) {
        known->resolution = call_resolution;
        known->exact = true;
        return compare_stamps(dest_seconds, dest_nanoseconds, source_seconds,
                              source_nanoseconds - source_nanoseconds % call_resolution);
    }
    if (resolution <= 10000) {
        resolution = 10000;
    } else {
        long candidate = 10000;
        access_ns /= 10000;
        change_ns /= 10000;
        modify_ns /= 10000;
        bool whole_seconds = false;
        for (int step = 0;; step++) {
            if (access_ns % 10 || change_ns % 10 || modify_ns % 10) {
                break;
            }
            if (step == 4) {
                whole_seconds = true;
                break;
            }
            candidate *= 10;
            access_ns /= 10;
            change_ns /= 10;
            modify_ns /= 10;
            if (candidate >= resolution) {
                break;
            }
        }
        if (whole_seconds) {
            if ((dest_status->st_atim.tv_sec | dest_status->st_ctim.tv_sec | dest_seconds) & 1) {
                resolution = billion;
            } else {
                resolution = two_seconds;
                seconds_mask = ~static_cast<time_t>(1);
            }
        } else {
            resolution = candidate;
        }
    }
    known->resolution = resolution;

    // Decide without touching the file where the estimate is enough.
    if (dest_seconds > source_seconds) {
        return 1;
    }
    long source_us_ns = source_nanoseconds - source_nanoseconds % call_resolution;
    if (dest_seconds == source_seconds && dest_nanoseconds >= source_us_ns) {
        return 1;
    }
    time_t masked_seconds = source_seconds & seconds_mask;
    if (dest_seconds < masked_seconds ||
        (dest_seconds == masked_seconds &&
         dest_nanoseconds < source_us_ns - source_us_ns % resolution)) {
        return -1;
    }

    // Probe: set a modification time finer than the estimate and read it back.
    if (S_ISLNK(dest_status->st_mode)) {
        return -2;
    }
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = dest_seconds | (resolution == two_seconds ? 1 : 0);
    times[1].tv_nsec = dest_nanoseconds + resolution / 9;
    if (set_file_times(dest_name, times) != 0) {
        return -2;
    }
    struct stat probed;
    int examined = stat(dest_name, &probed);
    if (examined != 0 || probed.st_mtim.tv_sec != dest_seconds ||
        probed.st_mtim.tv_nsec != dest_nanoseconds) {
        times[1].tv_sec = dest_seconds;
        times[1].tv_nsec = dest_nanoseconds;
        (void)set_file_times(dest_name, times);
    }
    if (examined != 0) {
        return -2;
    }

    // The digits that survived tell the resolution: a surviving microsecond digit
    // means microseconds; the odd second surviving means whole seconds.
    long read_back =
        ((probed.st_mtim.tv_sec & 1) * billion + probed.st_mtim.tv_nsec) / call_resolution;
    long found = call_resolution;
    while (read_back % 10 == 0) {
        if (found == billion) {
            found = two_seconds;
            break;
        }
        found *= 10;
        read_back /= 10;
        if (found == resolution) {
            break;
        }
    }
    time_t probed_source_seconds =
        found == two_seconds ? source_seconds & ~static_cast<time_t>(1) : source_seconds;
    known->resolution = found;
    known->exact = true;
    return compare_stamps(dest_seconds, dest_nanoseconds, probed_source_seconds,
                          source_us_ns - source_us_ns % found);
}
