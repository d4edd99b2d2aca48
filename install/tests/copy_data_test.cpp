// SPDX-License-Identifier: MIT
// The data copy gives the bytes, length and holes of the block-by-block rule
// whichever way the bytes travel: walked data regions, the read/write loop, or
// the in-kernel copy and its fall-backs.
#include "copy_calls.h"
#include "copy_data.h"
#include "copy_regular.h"
#include "engine_fixture.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// A run of bytes written into a file that is otherwise a hole: random data, or
// zeros that take space all the same.
struct piece {
    off_t at;
    size_t length;
    bool zeros;
};

struct source_case {
    const char *name;
    off_t size;
    std::vector<piece> pieces;
};

constexpr off_t K = 1024, M = K * K;

const source_case sources[] = {
    {"dense", M + 100, {{0, M + 100, false}}},
    {"dense with zero blocks",
     192 * K + 5,
     {{0, 64 * K, false}, {64 * K, 64 * K, true}, {128 * K, 64 * K + 5, false}}},
    {"holes at start, middle and end", 8 * M, {{2 * M, 64 * K, false}, {5 * M, 100, false}}},
    {"data at both ends, not block-aligned",
     8 * M + 123,
     {{0, 10000, false}, {8 * M - 3000, 3123, false}}},
    {"zero blocks inside a data region",
     4 * M,
     {{M, 32 * K, false}, {M + 32 * K, 32 * K, true}, {M + 64 * K, 4 * K, false}}},
    {"nothing but a hole", M, {}},
    {"a short block of zeros at the end", 8292, {{0, 8192, false}, {8192, 100, true}}},
};

std::string random_bytes(size_t n, uint64_t seed) {
    std::string s(n, '\0');
    uint64_t x = seed * 0x9e3779b97f4a7c15ULL + 1;
    for (char &c : s) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        c = (char)(x | 1); // never a zero byte: only the pieces of zeros are zero
    }
    return s;
}

void make_source(const std::string &name, const source_case &c) {
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << name;
    ASSERT_EQ(ftruncate(fd, c.size), 0);
    for (const piece &p : c.pieces) {
        std::string bytes = p.zeros ? std::string(p.length, '\0') : random_bytes(p.length, p.at);
        ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), p.at), (ssize_t)bytes.size());
    }
    ASSERT_EQ(fsync(fd), 0);
    close(fd);
}

std::string contents(const std::string &name) {
    std::string text;
    int fd = open(name.c_str(), O_RDONLY);
    char buffer[65536];
    ssize_t n;
    while (fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, (size_t)n);
    }
    close(fd);
    return text;
}

struct stat status_of(const std::string &name) {
    struct stat st {};
    EXPECT_EQ(lstat(name.c_str(), &st), 0) << name;
    return st;
}

// True when the bytes [at, end) of fd hold no data.
bool is_hole(int fd, off_t at, off_t end) {
    int64_t data = next_data(fd, at);
    return (data < 0 && errno == ENXIO) || data >= end;
}

// The destination as the rule makes it: the source's bytes and length; with
// holes to make, a hole for every whole block of zeros (counted in the
// destination's blocks from the start) and data for every other block, never
// more space than the source; without, data everywhere.
void expect_rule_result(const std::string &source, const std::string &dest, sparse_type mode) {
    struct stat from = status_of(source);
    struct stat to = status_of(dest);
    std::string bytes = contents(source);
    ASSERT_EQ(to.st_size, from.st_size);
    ASSERT_TRUE(contents(dest) == bytes) << "the bytes differ";
    bool holes = mode == SPARSE_ALWAYS ||
                 (mode == SPARSE_AUTO && (int64_t)from.st_blocks < (int64_t)from.st_size / 512);
    int fd = open(dest.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fsync(fd), 0);
    off_t block = to.st_blksize;
    for (off_t at = 0; at < to.st_size; at += block) {
        off_t end = std::min(at + block, to.st_size);
        bool zero =
            std::all_of(bytes.begin() + at, bytes.begin() + end, [](char b) { return b == 0; });
        EXPECT_EQ(is_hole(fd, at, end), holes && zero) << "block at " << at;
    }
    close(fd);
    if (holes) {
        EXPECT_LE(status_of(dest).st_blocks, from.st_blocks);
    }
}

// Where the sources live: beside the copies (one file system), or on a tmpfs.
const char *const source_places[] = {".", "/dev/shm"};

class DataPaths : public EngineTest {
  protected:
    bool copy(const std::string &source, const std::string &dest, sparse_type mode) {
        struct stat st = lstat_of(source.c_str());
        copy_options x = plain_options();
        x.sparse_mode = mode;
        x.copy_special_as_regular = true;
        bool is_new = true;
        return copy_regular_data(source.c_str(), dest.c_str(), &x, st.st_mode & 0777, 0, &is_new,
                                 &st);
    }
};

TEST_F(DataPaths, EverySourceGivesWhatTheRuleDemands) {
    const sparse_type modes[] = {SPARSE_AUTO, SPARSE_ALWAYS, SPARSE_NEVER};
    for (const char *place : source_places) {
        struct stat st;
        if (stat(place, &st) != 0 || !S_ISDIR(st.st_mode)) {
            continue;
        }
        std::string source = std::string(place) + "/vardel-data-source-" + std::to_string(getpid());
        for (const source_case &c : sources) {
            SCOPED_TRACE(std::string(c.name) + " in " + place);
            make_source(source, c);
            for (sparse_type mode : modes) {
                SCOPED_TRACE("sparse mode " + std::to_string(mode));
                std::string dest = "copy-" + std::to_string(mode);
                ASSERT_TRUE(copy(source, dest, mode));
                expect_rule_result(source, dest, mode);
                unlink(dest.c_str());
            }
        }
        unlink(source.c_str());
    }
}

// Feeds bytes into a pipe or fifo from another thread.
struct feeder {
    std::thread thread;
    feeder(std::string bytes, std::string fifo, int fd = -1)
        : thread([bytes = std::move(bytes), fifo = std::move(fifo), fd]() {
              int out = fd >= 0 ? fd : open(fifo.c_str(), O_WRONLY);
              // small uneven writes: the reader sees short reads
              for (size_t at = 0; at < bytes.size(); at += 3001) {
                  size_t n = std::min<size_t>(3001, bytes.size() - at);
                  if (write(out, bytes.data() + at, n) != (ssize_t)n) {
                      break;
                  }
              }
              close(out);
          }) {}
    ~feeder() {
        thread.join();
    }
};

TEST_F(DataPaths, FifoAndDeviceSources) {
    const std::string inner =
        random_bytes(100000, 1) + std::string(50000, '\0') + random_bytes(7, 2);
    const std::string ending_in_zeros = random_bytes(5000, 3) + std::string(70000, '\0');
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    for (const std::string *bytes : {&inner, &ending_in_zeros}) {
        for (sparse_type mode : {SPARSE_AUTO, SPARSE_ALWAYS}) {
            {
                feeder f(*bytes, "fifo");
                ASSERT_TRUE(copy("fifo", "from-fifo", mode));
            }
            EXPECT_EQ(lstat_of("from-fifo").st_size, (off_t)bytes->size()) << mode;
            EXPECT_TRUE(get("from-fifo") == *bytes) << mode;
            unlink("from-fifo");
        }
    }
    ASSERT_TRUE(copy("/dev/null", "from-null", SPARSE_ALWAYS));
    EXPECT_EQ(lstat_of("from-null").st_size, 0);
}

TEST_F(DataPaths, CharacterDeviceDestinationGetsEveryByte) {
    make_source("sparse", sources[2]);
    struct stat st = lstat_of("sparse");
    for (sparse_type mode : {SPARSE_AUTO, SPARSE_ALWAYS}) {
        copy_options x = plain_options();
        x.sparse_mode = mode;
        bool is_new = false;
        EXPECT_TRUE(copy_regular_data("sparse", "/dev/null", &x, 0644, 0, &is_new, &st));
    }
}

// copy_file_data driven directly, the in-kernel copy asked for where the system
// may refuse it: the loop must go on from wherever it stopped.
class InKernelFallBack : public EngineTest {
  protected:
    std::vector<char> storage = std::vector<char>((128 << 10) + 64);
    data_plan plan(bool regular) {
        data_plan p{};
        p.buffer = storage.data();
        p.buffer_size = 128 << 10;
        p.source_is_regular = regular;
        p.in_kernel = true;
        return p;
    }
};

TEST_F(InKernelFallBack, FileSystemsAndDescriptors) {
    const std::string bytes = random_bytes(3 * M + 17, 3);
    struct pair_case {
        const char *source, *dest;
    } cases[] = {
        {"one-fs-source", "one-fs-copy"},            // the copy is made in the kernel
        {"/dev/shm/vardel-fall-back", "other-copy"}, // another file system: refused
    };
    for (const pair_case &c : cases) {
        SCOPED_TRACE(c.source);
        int fd = open(c.source, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            continue; // no tmpfs here
        }
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), (ssize_t)bytes.size());
        close(fd);
        int in = open(c.source, O_RDONLY);
        int out = open(c.dest, O_WRONLY | O_CREAT | O_EXCL, 0600);
        data_plan p = plan(true);
        p.source_size = (int64_t)bytes.size();
        EXPECT_EQ(copy_file_data(in, out, &p), data_copied);
        close(in);
        close(out);
        EXPECT_TRUE(get(c.dest) == bytes);
        unlink(c.source);
    }

    // a pipe: refused as a source
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    int out = open("from-pipe", O_WRONLY | O_CREAT | O_EXCL, 0600);
    data_plan p = plan(false);
    {
        feeder f(bytes, "", fds[1]);
        EXPECT_EQ(copy_file_data(fds[0], out, &p), data_copied);
    }
    close(fds[0]);
    close(out);
    EXPECT_TRUE(get("from-pipe") == bytes);

    // a character device: refused as a destination
    put("f", bytes);
    int in = open("f", O_RDONLY);
    out = open("/dev/null", O_WRONLY);
    p = plan(true);
    EXPECT_EQ(copy_file_data(in, out, &p), data_copied);
    close(in);
    close(out);
}

TEST_F(InKernelFallBack, ErrorsAreReportedByTheLoop) {
    put("f", random_bytes(300000, 4));
    int in = open("f", O_RDONLY);
    int out = open("/dev/full", O_WRONLY);
    data_plan p = plan(true);
    errno = 0;
    EXPECT_EQ(copy_file_data(in, out, &p), data_write_failed);
    EXPECT_EQ(errno, ENOSPC);
    close(in);
    close(out);
    in = open(".", O_RDONLY | O_DIRECTORY);
    out = open("g", O_WRONLY | O_CREAT | O_EXCL, 0600);
    errno = 0;
    EXPECT_EQ(copy_file_data(in, out, &p), data_read_failed);
    EXPECT_EQ(errno, EISDIR);
    close(in);
    close(out);
}

TEST(BlockIsZero, LooksAtTheGivenBytesOnly) {
    alignas(8) char buffer[64] = {};
    EXPECT_TRUE(block_is_zero(buffer, 0));
    EXPECT_TRUE(block_is_zero(buffer, 24));
    buffer[24] = 5; // just past the block: not part of it, and left as it was
    EXPECT_TRUE(block_is_zero(buffer, 24));
    EXPECT_EQ(buffer[24], 5);
    EXPECT_FALSE(block_is_zero(buffer, 25));
    buffer[3] = 1;
    EXPECT_FALSE(block_is_zero(buffer, 24));
    EXPECT_FALSE(block_is_zero(buffer, 4));
    EXPECT_TRUE(block_is_zero(buffer, 3));
}

} // namespace
