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
    // UTIME_NOW and UTIME_OMIT are markers stored in the nanosecond field; rounding would destroy
    // them. Ordinary values lose their last three digits: 1234567 becomes 1234000.
    if (time.tv_nsec != UTIME_NOW && time.tv_nsec != UTIME_OMIT) {
        time.tv_nsec -= time.tv_nsec % 1000;
    }
    return time;
}

int set_file_times_fd(int fd, const char *name, const struct timespec times[2]) {
    struct timespec truncated[2];
    // Stays null when times is null, which makes the system calls set both times to now.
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
    // The second attempt goes by name, and its errno replaces the one from futimens.
    if (name) {
        return utimensat(AT_FDCWD, name, applied, 0);
    }
    // With no name to fall back on, dup tells a bad descriptor from a missing system call: EBADF
    // is reported for the former. Otherwise ENOSYS is put back, since dup and close may have
    // changed errno.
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

// Gives the sign of a against b; nanoseconds count only when the seconds are equal.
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
// The coarsest resolution considered, and the first estimate for each device.
static constexpr long two_seconds = 2 * billion;
// Times are set with microseconds: nothing finer than this can be relied on.
static constexpr long call_resolution = 1000;

// What is known of one device's time-stamp resolution.
struct device_resolution {
    dev_t device;
    long resolution; // nanoseconds
    // While false, resolution is a working estimate that later stamps or a probe may replace; once
    // true, compare_times truncates by it directly.
    bool exact;
};

static size_t device_hasher(const void *entry, size_t bucket_count) {
    return static_cast<const device_resolution *>(entry)->device % bucket_count;
}

static bool device_comparator(const void *a, const void *b) {
    return static_cast<const device_resolution *>(a)->device ==
           static_cast<const device_resolution *>(b)->device;
}

// Created on first use. No function for freeing entries is given, and the entries stay for the
// life of the process.
static hash_table *resolution_cache;

// Returns the stored entry itself, not a copy, so what compare_times writes through the pointer is
// remembered for the next file on that device.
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
    // The lookup has just missed, so no equal entry can come back; any result but known means the
    // insertion failed.
    if (hash_table_insert(resolution_cache, known) != known) {
        exit_out_of_memory();
    }
    return known;
}

// The coarsest resolution the destination's own stamps allow, starting from
// resolution, the device's estimate so far; *seconds_mask then clears the lowest
// bit of a second for two-second stamps. 0 when a stamp shows microseconds.
static long estimate_from_stamps(const struct stat *dest_status, long resolution,
                                 time_t *seconds_mask) {
    long access_ns = dest_status->st_atim.tv_nsec;
    long change_ns = dest_status->st_ctim.tv_nsec;
    long modify_ns = dest_status->st_mtim.tv_nsec;
    *seconds_mask = ~static_cast<time_t>(0);
    if (access_ns % 10000 || change_ns % 10000 || modify_ns % 10000) {
        return 0;
    }
    // The estimate is already at the finest step handled here, so looking for trailing zeros would
    // gain nothing.
    if (resolution <= 10000) {
        return 10000;
    }
    long candidate = 10000;
    access_ns /= 10000;
    change_ns /= 10000;
    modify_ns /= 10000;
    // Drops one decimal digit from all three stamps per round until one shows a nonzero digit.
    // With nanoseconds 120000000, 0 and 0, the first value starts as 12000, three zeros are
    // dropped, and the 2 stops the loop at 10000000, or 10 ms.
    for (int step = 0;; step++) {
        if (access_ns % 10 || change_ns % 10 || modify_ns % 10) {
            return candidate;
        }
        if (step == 4) {
            break; // whole seconds
        }
        candidate *= 10;
        access_ns /= 10;
        change_ns /= 10;
        modify_ns /= 10;
        if (candidate >= resolution) {
            return candidate;
        }
    }
    // The OR has its lowest bit set if at least one of the seconds is odd, which two-second stamps
    // could not show.
    if ((dest_status->st_atim.tv_sec | dest_status->st_ctim.tv_sec | dest_status->st_mtim.tv_sec) &
        1) {
        return billion;
    }
    *seconds_mask = ~static_cast<time_t>(1);
    return two_seconds;
}

// Sets a modification time finer than resolution on dest and reads it back,
// putting the old time back when it changed. Returns the resolution the digits
// that survived show (a surviving microsecond digit means microseconds, the
// odd second surviving whole seconds), or -1 when dest cannot be probed.
static long probe_resolution(const char *dest_name, const struct stat *dest_status,
                             long resolution) {
    time_t dest_seconds = dest_status->st_mtim.tv_sec;
    long dest_nanoseconds = dest_status->st_mtim.tv_nsec;
    // set_file_times follows links, so probing a link would alter the file it points to.
    if (S_ISLNK(dest_status->st_mode)) {
        return -1;
    }
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    // Two-second stamps cannot hold an odd second, so setting one shows whether it survives.
    times[1].tv_sec = dest_seconds | (resolution == two_seconds ? 1 : 0);
    // A ninth of the resolution fills the digits below it: 10000 / 9 is 1111, which is applied as
    // 1000. The old nanoseconds are a multiple of resolution, or zero for whole seconds, so the
    // sum stays below one second.
    times[1].tv_nsec = dest_nanoseconds + resolution / 9;
    if (set_file_times(dest_name, times) != 0) {
        return -1;
    }
    struct stat probed;
    int examined = stat(dest_name, &probed);
    // The old time is also put back when stat failed, since the file may then hold the probe's
    // time.
    if (examined != 0 || probed.st_mtim.tv_sec != dest_seconds ||
        probed.st_mtim.tv_nsec != dest_nanoseconds) {
        times[1].tv_sec = dest_seconds;
        times[1].tv_nsec = dest_nanoseconds;
        (void)set_file_times(dest_name, times);
    }
    if (examined != 0) {
        return -1;
    }
    // Counts microseconds, with an odd second as the leading digit, so 1.222 seconds becomes
    // 1222000.
    long read_back =
        ((probed.st_mtim.tv_sec & 1) * billion + probed.st_mtim.tv_nsec) / call_resolution;
    long found = call_resolution;
    // Each trailing zero makes the result ten times coarser: 1222000 loses three and gives 1 ms,
    // while 1000000 loses six and gives one second. A value of 0 ends at two seconds, or earlier
    // at the estimate, beyond which the digits belong to the old time.
    while (read_back % 10 == 0) {
        if (found == billion) {
            return two_seconds;
        }
        found *= 10;
        read_back /= 10;
        if (found == resolution) {
            break;
        }
    }
    return found;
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
    if (known->exact) {
        long resolution = known->resolution;
        time_t seconds =
            resolution == two_seconds ? source_seconds & ~static_cast<time_t>(1) : source_seconds;
        // For two-second stamps the remainder is the whole nanosecond part, so a source at 101.5
        // is compared as 100.0.
        return compare_stamps(dest_seconds, dest_nanoseconds, seconds,
                              source_nanoseconds - source_nanoseconds % resolution);
    }

    time_t seconds_mask;
    long resolution = estimate_from_stamps(dest_status, known->resolution, &seconds_mask);
    // A stamp with digits below 10 microseconds settles the question for the device without a
    // probe.
    if (resolution == 0) {
        known->resolution = call_resolution;
        known->exact = true;
        return compare_stamps(dest_seconds, dest_nanoseconds, source_seconds,
                              source_nanoseconds - source_nanoseconds % call_resolution);
    }
    known->resolution = resolution;

    // Decide without touching the file where the estimate is enough.
    if (dest_seconds > source_seconds) {
        return 1;
    }
    long source_us_ns = source_nanoseconds - source_nanoseconds % call_resolution;
    // Equal stamps also end here and give 1, whereas the path for an exact resolution gives 0 for
    // them.
    if (dest_seconds == source_seconds && dest_nanoseconds >= source_us_ns) {
        return 1;
    }
    // Truncating by the coarsest estimate gives the earliest time the source could have on this
    // device. A destination older than that is older at any finer resolution too.
    time_t masked_seconds = source_seconds & seconds_mask;
    if (dest_seconds < masked_seconds ||
        (dest_seconds == masked_seconds &&
         dest_nanoseconds < source_us_ns - source_us_ns % resolution)) {
        return -1;
    }

    // Only the undecided range is left. With dest at 100.0, source at 101.5 and an estimate of two
    // seconds, a probe finding one second makes the source 101.0 and the result -1; finding two
    // seconds makes it 100.0 and the result 0.
    long found = probe_resolution(dest_name, dest_status, resolution);
    // The cached estimate stays inexact, so a later file on the device can still be probed.
    if (found < 0) {
        return -2;
    }
    time_t probed_source_seconds =
        found == two_seconds ? source_seconds & ~static_cast<time_t>(1) : source_seconds;
    known->resolution = found;
    known->exact = true;
    return compare_stamps(dest_seconds, dest_nanoseconds, probed_source_seconds,
                          source_us_ns - source_us_ns % found);
}
