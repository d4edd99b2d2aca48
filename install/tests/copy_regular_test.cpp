// SPDX-License-Identifier: MIT
// The data copy: buffer sizes, holes, the replaced-source check, write errors.
#include "copy_regular.h"
#include "engine_fixture.h"

namespace {

// Checks how the data copy picks its buffer size and what it leaves behind on disk: bytes, length,
// holes, mode, times and messages. Two tables drive the size functions with plain numbers, without
// touching files. The DataCopy tests then run copy_regular_data on real files, handing it the
// source status taken beforehand and a flag saying whether the destination is new, which the call
// may change. Space on disk is judged by st_blocks, so files are flushed with fsync where delayed
// allocation could hide their blocks.
struct lcm_case {
    size_t a, b, max, expected;
};

// A size of 0 counts as missing: the other one is used, or 8192 when both are missing, cut to the
// maximum (100 in the fourth row). Otherwise the least common multiple is taken if it fits: 3000
// and 7000 give 21000 under a limit of 100000, but fall back to the first size, 3000, under 20000.
// In the last two rows the multiple would overflow size_t, and the first size is returned again.
TEST(BufferSizeLcm, Table) {
    const lcm_case cases[] = {
        {0, 0, 1 << 20, 8192},
        {0, 4096, 1 << 20, 4096},
        {4096, 0, 1 << 20, 4096},
        {0, 0, 100, 100},
        {4096, 4096, 1 << 20, 4096},
        {512, 4096, 1 << 20, 4096},
        {6, 4, 100, 12},
        {3000, 7000, 100000, 21000},
        {3000, 7000, 20000, 3000},
        {SIZE_MAX / 2, 3, SIZE_MAX, SIZE_MAX / 2},
        {SIZE_MAX - 1, 3, SIZE_MAX, SIZE_MAX - 1},
    };
    for (const lcm_case &c : cases) {
        EXPECT_EQ(buffer_size_lcm(c.a, c.b, c.max), c.expected) << c.a << " " << c.b;
    }
}

struct size_case {
    mode_t source_type;
    off_t source_size;
    blkcnt_t source_blocks;
    blksize_t source_block, dest_block;
    mode_t dest_type;
    sparse_type sparse;
    size_t expected;
    bool holes;
};

// A 4096-byte file needs 4097 bytes, rounded up to 8192; one of 100000 bytes gets 25 * 4096 =
// 102400. Block sizes 6000 and 4096 have the least common multiple 1536000, which is above 128 KiB
// and so wins. st_blocks counts units of 512 bytes: 2 << 20 of them fill 1 << 30 bytes exactly, so
// there are no holes, while 8 blocks mean the file is sparse.
TEST(CopyBufferSize, Table) {
    const size_case cases[] = {
        // a small file: its size + 1 rounded up to the block size
        {S_IFREG, 100, 8, 4096, 4096, S_IFREG, SPARSE_AUTO, 4096, false},
        {S_IFREG, 0, 0, 4096, 4096, S_IFREG, SPARSE_AUTO, 4096, false},
        {S_IFREG, 4096, 8, 4096, 4096, S_IFREG, SPARSE_AUTO, 8192, false},
        // large files: 128 KiB, or the least common multiple of the block sizes above it
        {S_IFREG, 1 << 30, 2 << 20, 4096, 4096, S_IFREG, SPARSE_AUTO, 131072, false},
        {S_IFREG, 1 << 30, 2 << 20, 65536, 4096, S_IFREG, SPARSE_AUTO, 131072, false},
        {S_IFREG, 1 << 30, 2 << 20, 4096, 262144, S_IFREG, SPARSE_AUTO, 262144, false},
        {S_IFREG, 1 << 30, 2 << 20, 6000, 4096, S_IFREG, SPARSE_AUTO, 1536000, false},
        {S_IFREG, 100000, 200, 6000, 4096, S_IFREG, SPARSE_AUTO, 1536000, false},
        {S_IFREG, 100000, 200, 4096, 4096, S_IFREG, SPARSE_AUTO, 102400, false},
        // block sizes of 0 or absurd ones count as 512
        {S_IFREG, 1 << 30, 2 << 20, 0, 0x40000000, S_IFREG, SPARSE_AUTO, 131072, false},
        {S_IFCHR, 0, 0, 4096, 4096, S_IFREG, SPARSE_AUTO, 131072, false},
        // fewer blocks than the size: holes, with the destination's block size
        {S_IFREG, 1 << 30, 8, 4096, 4096, S_IFREG, SPARSE_AUTO, 4096, true},
        {S_IFREG, 1 << 30, 8, 4096, 4096, S_IFREG, SPARSE_NEVER, 131072, false},
        {S_IFREG, 1 << 30, 2 << 20, 4096, 1024, S_IFREG, SPARSE_ALWAYS, 1024, true},
        {S_IFREG, 1 << 30, 8, 4096, 4096, S_IFCHR, SPARSE_ALWAYS, 131072, false},
    };
    for (const size_case &c : cases) {
        struct stat source {};
        struct stat dest {};
        source.st_mode = c.source_type | 0644;
        source.st_size = c.source_size;
        source.st_blocks = c.source_blocks;
        source.st_blksize = c.source_block;
        dest.st_mode = c.dest_type | 0644;
        dest.st_blksize = c.dest_block;
        // Has no starting value, so copy_buffer_size must set it on every path, also when no holes
        // are to be made.
        bool holes;
        EXPECT_EQ(copy_buffer_size(&source, &dest, c.sparse, &holes), c.expected)
            << c.source_size << " " << c.source_block << " " << c.dest_block;
        EXPECT_EQ(holes, c.holes) << c.source_size;
    }
}

class DataCopy : public EngineTest {
  protected:
    // Takes the source's status just before the copy, so the replaced-source check passes. A
    // source that cannot be examined returns false without a message, so tests of a missing source
    // call copy_regular_data themselves. new_ is set afresh on each call and holds the engine's
    // answer afterwards.
    bool copy_data(const char *source, const char *dest, bool dest_is_new = true) {
        struct stat st;
        if (stat(source, &st) != 0) {
            return false;
        }
        new_ = dest_is_new;
        return copy_regular_data(source, dest, &x_, st.st_mode & 0777, 0, &new_, &st);
    }
    copy_options x_ = plain_options();
    bool new_ = true;
};

TEST_F(DataCopy, EmptyAndSmallFiles) {
    put("empty", "");
    EXPECT_TRUE(copy_data("empty", "empty-copy"));
    EXPECT_EQ(lstat_of("empty-copy").st_size, 0);
    put("small", std::string(100, 's'), 0751);
    EXPECT_TRUE(copy_data("small", "small-copy"));
    EXPECT_EQ(get("small-copy"), std::string(100, 's'));
    EXPECT_EQ(lstat_of("small-copy").st_mode & 07777, 0751u & ~022u);
}

TEST_F(DataCopy, ForcedModeIsSetThroughTheDescriptor) {
    put("f", "x", 0755);
    x_.force_mode = true;
    x_.forced_mode = 0600;
    EXPECT_TRUE(copy_data("f", "g"));
    EXPECT_EQ(lstat_of("g").st_mode & 07777, 0600u);
}

// Nanoseconds are cut, not rounded: 123456789 becomes 123456000, where rounding would give
// 123457000.
TEST_F(DataCopy, TimesKeptWithMicroseconds) {
    put("f", "x");
    struct timespec times[2] = {{1000000000, 123456789}, {1100000000, 987654321}};
    ASSERT_EQ(utimensat(AT_FDCWD, "f", times, 0), 0);
    x_.keep_times = true;
    EXPECT_TRUE(copy_data("f", "g"));
    struct stat st = lstat_of("g");
    EXPECT_EQ(st.st_mtim.tv_sec, 1100000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 987654000);
    EXPECT_EQ(st.st_atim.tv_nsec, 123456000);
}

// Writes a file of size bytes holding data only at the given offsets.
void make_sparse(const char *name, off_t size, std::initializer_list<off_t> data_at) {
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Sets the full length without writing anything, so whatever the loop below does not fill
    // stays a hole where the file system supports holes.
    ASSERT_EQ(ftruncate(fd, size), 0);
    std::string block(65536, 'd');
    for (off_t at : data_at) {
        ASSERT_EQ(pwrite(fd, block.data(), block.size(), at), (ssize_t)block.size());
    }
    ASSERT_EQ(fsync(fd), 0);
    close(fd);
}

TEST_F(DataCopy, HolesAreKeptAndFinalHoleGivesFullLength) {
    // Data sits at 0 and at 32 MiB, 64 KiB each, and the rest up to 64 MiB is a hole. Since the
    // file ends in a hole, a copy that merely skipped it would come out short, which the size
    // check would show.
    make_sparse("sparse", 64 << 20, {0, 32 << 20});
    if (lstat_of("sparse").st_blocks * 512 >= 64 << 20) {
        GTEST_SKIP() << "no holes on this file system";
    }
    EXPECT_TRUE(copy_data("sparse", "copy"));
    struct stat st = lstat_of("copy");
    EXPECT_EQ(st.st_size, 64 << 20);
    EXPECT_LE(st.st_blocks, lstat_of("sparse").st_blocks);
    EXPECT_EQ(get("copy"), get("sparse"));
}

TEST_F(DataCopy, SparseModes) {
    // allocated through and through, but all zeros: written as it is unless ALWAYS
    put("zeros", std::string(1 << 20, '\0'));
    // Blocks may be allocated only when the data is flushed, so st_blocks means little before the
    // fsync. The same is done for the copy further down.
    int fd = open("zeros", O_RDONLY);
    fsync(fd);
    close(fd);
    if (lstat_of("zeros").st_blocks * 512 < 1 << 20) {
        GTEST_SKIP() << "this file system stores blocks of zeros as holes";
    }
    EXPECT_TRUE(copy_data("zeros", "auto"));
    fd = open("auto", O_RDONLY);
    fsync(fd);
    close(fd);
    EXPECT_GE(lstat_of("auto").st_blocks * 512, 1 << 20);
    x_.sparse_mode = SPARSE_ALWAYS;
    EXPECT_TRUE(copy_data("zeros", "always"));
    EXPECT_EQ(lstat_of("always").st_size, 1 << 20);
    EXPECT_EQ(lstat_of("always").st_blocks, 0);
    EXPECT_EQ(get("always"), std::string(1 << 20, '\0'));
}

TEST_F(DataCopy, WriteErrorAndNoHolesOnADevice) {
    put("f", "data");
    capture();
    EXPECT_FALSE(copy_data("f", "/dev/full", false));
    // blocks of zeros are written to a device, never skipped
    put("zeros", std::string(8192, '\0'));
    x_.sparse_mode = SPARSE_ALWAYS;
    // If the zeros were skipped as holes, nothing would be written, /dev/full could not complain
    // and the copy would seem to succeed.
    EXPECT_FALSE(copy_data("zeros", "/dev/full", false));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: writing `/dev/full': No space left on device\n"
                   "install: writing `/dev/full': No space left on device\n");
}

TEST_F(DataCopy, ReplacedSourceIsSkipped) {
    put("f", "data");
    put("other", "other");
    // The status of a different file plays the part of what was seen before the source was
    // replaced. The copy must notice the mismatch before creating "g".
    struct stat seen = lstat_of("other");
    bool is_new = true;
    capture();
    EXPECT_FALSE(copy_regular_data("f", "g", &x_, 0644, 0, &is_new, &seen));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: skipping file `f', as it was replaced while being copied\n");
    EXPECT_FALSE(exists("g"));
}

TEST_F(DataCopy, OpenErrors) {
    put("f", "data");
    put("g", "exists");
    capture();
    EXPECT_FALSE(copy_data("f", "g", true)); // exclusive creation
    EXPECT_FALSE(copy_data("f", "no/such/dir", true));
    struct stat st = lstat_of("f");
    // The status passed here belongs to "f" and only fills the argument: opening "missing" fails
    // before there is anything to compare it with.
    EXPECT_FALSE(copy_regular_data("missing", "h", &x_, 0644, 0, &new_, &st));
    auto [out, err] = captured();
    EXPECT_EQ(err, "install: cannot create regular file `g': File exists\n"
                   "install: cannot create regular file `no/such/dir': No such file or "
                   "directory\n"
                   "install: cannot open `missing' for reading: No such file or directory\n");
    EXPECT_EQ(get("g"), "exists");
}

TEST_F(DataCopy, RemoveAfterFailedOpen) {
    put("f", "data");
    // The link's target lies in a directory that does not exist, so opening it for writing fails
    // even though the link itself is there. The link is then removed and a regular file made under
    // its name, which turns new_ from false to true.
    ASSERT_EQ(symlink("nowhere/at/all", "dangling"), 0);
    x_.remove_after_failed_open = true;
    x_.verbose = true;
    capture();
    EXPECT_TRUE(copy_data("f", "dangling", false));
    auto [out, err] = captured();
    EXPECT_TRUE(new_);
    EXPECT_EQ(out, "removed `dangling'\n");
    EXPECT_FALSE(S_ISLNK(lstat_of("dangling").st_mode));
    EXPECT_EQ(get("dangling"), "data");
}

// With the owner kept, group and others bits are left out at creation and put
// back at the end; a destination removed after a failed open is made anew and
// must be treated like any new file, not like the existing one it replaces.
TEST_F(DataCopy, FileMadeAnewAfterFailedOpenHoldsBitsBackLikeANewFile) {
    put("f", "data", 0666);
    ASSERT_EQ(symlink("nowhere/at/all", "dangling"), 0);
    struct stat st = lstat_of("f");
    x_.keep_owner = true;
    x_.remove_after_failed_open = true;
    bool fresh = true;
    // Of the mode 0666 the bits 0066 are held back, so the file starts as 0600 and gets its full
    // mode at the end. The second call must end with the same mode although its flag says the
    // destination exists.
    EXPECT_TRUE(copy_regular_data("f", "new", &x_, 0666, 0066, &fresh, &st));
    bool existing = false;
    EXPECT_TRUE(copy_regular_data("f", "dangling", &x_, 0666, 0066, &existing, &st));
    EXPECT_TRUE(existing);
    EXPECT_EQ(get("dangling"), "data");
    EXPECT_EQ(lstat_of("new").st_mode & 07777, 0666u);
    EXPECT_EQ(lstat_of("dangling").st_mode & 07777, lstat_of("new").st_mode & 07777);
    // an existing file that could be opened keeps its own mode
    put("kept", "old", 0600);
    bool opened = false;
    EXPECT_TRUE(copy_regular_data("f", "kept", &x_, 0666, 0066, &opened, &st));
    EXPECT_FALSE(opened);
    EXPECT_EQ(lstat_of("kept").st_mode & 07777, 0600u);
}

TEST(FullWrite, StopsAtAnError) {
    int fd = open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    errno = 0;
    // The result is the number of bytes written, so an error shows as a count below the requested
    // 3, with errno telling why.
    EXPECT_EQ(full_write(fd, "abc", 3), 0u);
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
    fd = open("/dev/null", O_WRONLY);
    EXPECT_EQ(full_write(fd, "abc", 3), 3u);
    close(fd);
}

} // namespace
