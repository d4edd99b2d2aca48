// SPDX-License-Identifier: MIT
#include "filetimes.h"

#include <errno.h>
#include <sys/mount.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "scratch.h"

namespace {

class FileTimes : public scratch_directory {
  protected:
    bool mounted = false; // path("mnt") holds a file system of the test's own

    void TearDown() override {
        if (mounted) {
            EXPECT_EQ(umount(path("mnt").c_str()), 0);
        }
        scratch_directory::TearDown();
    }
};

struct timespec at(time_t seconds, long nanoseconds) {
    struct timespec time;
    time.tv_sec = seconds;
    time.tv_nsec = nanoseconds;
    return time;
}

struct stat status_of(const std::string &name) {
    struct stat status;
    EXPECT_EQ(lstat(name.c_str(), &status), 0) << name;
    return status;
}

TEST_F(FileTimes, microseconds_kept_nanoseconds_truncated) {
    make_file("f");
    struct timespec times[2] = {at(1000000000, 987654321), at(1200000000, 123456789)};
    EXPECT_EQ(set_file_times(path("f").c_str(), times), 0);
    struct stat status = status_of(path("f"));
    EXPECT_EQ(status.st_atim.tv_sec, 1000000000);
    EXPECT_EQ(status.st_atim.tv_nsec, 987654000);
    EXPECT_EQ(status.st_mtim.tv_sec, 1200000000);
    EXPECT_EQ(status.st_mtim.tv_nsec, 123456000);

    int fd = open(path("f").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    struct timespec later[2] = {at(1300000000, 999), at(1300000001, 1999)};
    EXPECT_EQ(set_file_times_fd(fd, nullptr, later), 0);
    close(fd);
    status = status_of(path("f"));
    EXPECT_EQ(status.st_atim.tv_nsec, 0);
    EXPECT_EQ(status.st_mtim.tv_sec, 1300000001);
    EXPECT_EQ(status.st_mtim.tv_nsec, 1000);
}

TEST_F(FileTimes, no_times_means_now_and_links_are_followed) {
    make_file("f");
    ASSERT_EQ(symlink("f", path("link").c_str()), 0);
    struct timespec old_times[2] = {at(100, 0), at(100, 0)};
    ASSERT_EQ(set_file_times(path("link").c_str(), old_times), 0);
    EXPECT_EQ(status_of(path("f")).st_mtim.tv_sec, 100) << "the target was changed";
    time_t before = time(nullptr);
    EXPECT_EQ(set_file_times(path("f").c_str(), nullptr), 0);
    EXPECT_GE(status_of(path("f")).st_mtim.tv_sec, before);
}

TEST_F(FileTimes, failures) {
    struct timespec times[2] = {at(1, 0), at(1, 0)};
    errno = 0;
    EXPECT_EQ(set_file_times(path("missing").c_str(), times), -1);
    EXPECT_EQ(errno, ENOENT);
    errno = 0;
    EXPECT_EQ(set_file_times_fd(999, nullptr, times), -1);
    EXPECT_EQ(errno, EBADF);
    // A descriptor that fails falls back to the name.
    make_file("f");
    EXPECT_EQ(set_file_times_fd(999, path("f").c_str(), times), 0);
    EXPECT_EQ(status_of(path("f")).st_mtim.tv_sec, 1);
}

TEST(CompareTimes, plain_comparison_of_modification_times) {
    struct {
        time_t dest_seconds;
        long dest_nanoseconds;
        time_t source_seconds;
        long source_nanoseconds;
        int expected;
    } rows[] = {
        {10, 0, 10, 0, 0},
        {9, 999999999, 10, 0, -1},
        {11, 0, 10, 999999999, 1},
        {10, 5, 10, 6, -1},
        {10, 7, 10, 6, 1},
        {-5, 0, 3, 0, -1},
        {10, 123456000, 10, 123456789, -1},
    };
    for (const auto &row : rows) {
        struct stat dest = {}, source = {};
        dest.st_mtim = at(row.dest_seconds, row.dest_nanoseconds);
        source.st_mtim = at(row.source_seconds, row.source_nanoseconds);
        EXPECT_EQ(compare_times("/nonexistent", &dest, &source, 0), row.expected)
            << row.dest_seconds << "." << row.dest_nanoseconds << " vs " << row.source_seconds
            << "." << row.source_nanoseconds;
    }
}

// Device numbers no real file system here has, one per test, so that each
// starts with an empty entry in the resolution cache.
dev_t fake_device(int n) {
    return makedev(4000 + n, 77);
}

TEST_F(FileTimes, truncation_with_fine_stamps) {
    make_file("f");
    struct timespec times[2] = {at(1500000000, 123456789), at(1500000000, 123456789)};
    ASSERT_EQ(set_file_times(path("f").c_str(), times), 0);
    struct stat dest = status_of(path("f")); // 123456000: microseconds, so exact at once
    dest.st_dev = fake_device(1);
    dest.st_atim.tv_nsec = 123456000;
    dest.st_ctim.tv_nsec = 1;
    struct stat source = {};
    source.st_mtim = at(1500000000, 123456789);
    EXPECT_EQ(compare_times(path("f").c_str(), &dest, &source, 0), -1);
    EXPECT_EQ(compare_times(path("f").c_str(), &dest, &source, COMPARE_TIMES_TRUNCATE_SOURCE), 0);
    source.st_mtim = at(1500000000, 123457000);
    EXPECT_EQ(compare_times(path("f").c_str(), &dest, &source, COMPARE_TIMES_TRUNCATE_SOURCE), -1);
    source.st_mtim = at(1500000000, 123455999);
    EXPECT_EQ(compare_times(path("f").c_str(), &dest, &source, COMPARE_TIMES_TRUNCATE_SOURCE), 1);
}

// name's times set to whole seconds; its status as compare_times gets it, with
// the change time alike and a device of its own.
struct stat stamped_destination(const std::string &name, time_t seconds, int device) {
    struct timespec times[2] = {at(seconds, 0), at(seconds, 0)};
    EXPECT_EQ(set_file_times(name.c_str(), times), 0) << name;
    struct stat dest = status_of(name);
    dest.st_dev = fake_device(device);
    dest.st_ctim = at(seconds, 0);
    return dest;
}

struct truncated_case {
    time_t source_seconds;
    long source_nanoseconds;
    int expected;
};

// compare_times with truncation for each source time in turn, on one destination.
void expect_truncated(const std::string &name, const struct stat &dest,
                      std::initializer_list<truncated_case> cases) {
    for (const truncated_case &row : cases) {
        struct stat source = {};
        source.st_mtim = at(row.source_seconds, row.source_nanoseconds);
        EXPECT_EQ(compare_times(name.c_str(), &dest, &source, COMPARE_TIMES_TRUNCATE_SOURCE),
                  row.expected)
            << name << " against " << row.source_seconds << "." << row.source_nanoseconds;
    }
}

// The probe put the modification time back.
void expect_untouched(const std::string &name, time_t seconds) {
    struct stat after = status_of(name);
    EXPECT_EQ(after.st_mtim.tv_sec, seconds) << name;
    EXPECT_EQ(after.st_mtim.tv_nsec, 0) << name;
}

// The probe on a real file system with fine stamps (ext4, tmpfs): the stamps of
// the destination say whole seconds, the read-back shows microseconds.
void probe_on(const std::string &name, int device) {
    struct stat dest = stamped_destination(name, 1600000000, device);
    // A microsecond later than the destination: the estimate (whole seconds) cannot
    // tell, the probe finds microseconds.
    expect_truncated(name, dest, {{1600000000, 1500, -1}});
    expect_untouched(name, 1600000000);
    // The resolution is now known exactly: below a microsecond is the same. (Before
    // the probe, a destination not older than the source counted as newer.)
    expect_truncated(name, dest,
                     {{1600000000, 500, 0}, {1600000000, 1000, -1}, {1599999999, 999999999, 1}});
}

TEST_F(FileTimes, probe_on_the_scratch_file_system) {
    make_file("f");
    probe_on(path("f"), 2);
}

TEST_F(FileTimes, probe_on_tmpfs) {
    ASSERT_EQ(mkdir(path("mnt").c_str(), 0755), 0);
    mounted = geteuid() == 0 && mount("tmpfs", path("mnt").c_str(), "tmpfs", 0, "size=1m") == 0;
    if (!mounted) {
        GTEST_SKIP() << "cannot mount a tmpfs here";
    }
    make_file("mnt/f");
    probe_on(path("mnt/f"), 3);
}

// A file system with whole-second stamps (ext2 with small inodes, on a loop
// device): the estimate from even stamps says two seconds, the probe's odd
// second survives and shows one second.
TEST_F(FileTimes, probe_on_whole_second_stamps) {
    ASSERT_EQ(mkdir(path("mnt").c_str(), 0755), 0);
    std::string image = path("image");
    mounted = geteuid() == 0 && !run("truncate -s 2M " + image + " && mkfs.ext2 -q -F -I 128 " +
                                     image + " 2>/dev/null && mount -o loop " + image + " " +
                                     path("mnt") + " 2>/dev/null && echo mounted")
                                     .empty();
    if (!mounted) {
        GTEST_SKIP() << "cannot mount an ext2 image here (needs root, mkfs.ext2 and loop devices)";
    }
    make_file("mnt/f");
    std::string name = path("mnt/f");
    struct stat dest = stamped_destination(name, 1600000000, 7);
    expect_truncated(name, dest, {{1600000001, 0, -1}}); // older, not the same
    expect_untouched(name, 1600000000);
    // Below a second is the same now; a second later still older.
    expect_truncated(name, dest, {{1600000000, 999999999, 0}, {1600000001, 0, -1}});
}

TEST_F(FileTimes, decisions_without_a_probe) {
    make_file("f");
    struct stat dest = stamped_destination(path("f"), 1700000000, 4);
    // Clearly older or newer sources need no probe; the file stays untouched.
    expect_truncated(path("f"), dest, {{1699999990, 0, 1}, {1700000005, 0, -1}});
    expect_untouched(path("f"), 1700000000);

    // A destination link cannot be probed.
    ASSERT_EQ(symlink("f", path("link").c_str()), 0);
    struct stat link = dest;
    link.st_mode = S_IFLNK | 0777;
    link.st_dev = fake_device(5);
    expect_truncated(path("link"), link, {{1700000000, 1500, -2}});
    // Nor a destination that is gone.
    struct stat gone = dest;
    gone.st_dev = fake_device(6);
    expect_truncated(path("missing"), gone, {{1700000000, 1500, -2}});
}

} // namespace
