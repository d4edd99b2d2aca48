// Data copy speed: a 1 GiB file with a warm page cache against a plain
// read/write loop with the same buffer size, and a 10 GiB sparse file holding
// 1 MiB of data (time, and the space the copy takes).
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "copy_options.h"
#include "copy_regular.h"

namespace {

double now() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

[[noreturn]] void fail(const char *what, const std::string &name) {
    fprintf(stderr, "bench_copy: %s %s: %s\n", what, name.c_str(), strerror(errno));
    exit(1);
}

void make_dense(const std::string &name, size_t size) {
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        fail("cannot create", name);
    }
    std::vector<uint64_t> block(1 << 17);
    uint64_t x = 88172645463325252ull;
    for (size_t done = 0; done < size; done += block.size() * 8) {
        for (uint64_t &w : block) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            w = x;
        }
        if (write(fd, block.data(), block.size() * 8) != (ssize_t)(block.size() * 8)) {
            fail("cannot write", name);
        }
    }
    close(fd);
}

void make_sparse(const std::string &name, off_t size, size_t data) {
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ftruncate(fd, size) != 0) {
        fail("cannot create", name);
    }
    std::string piece(data / 4, 'd');
    for (int i = 0; i < 4; i++) {
        off_t at = size / 4 * i + 12345 * 4096;
        if (pwrite(fd, piece.data(), piece.size(), at) != (ssize_t)piece.size()) {
            fail("cannot write", name);
        }
    }
    fsync(fd);
    close(fd);
}

// Reads the whole file once (warms the page cache; the floor for a copy).
double read_all(const std::string &name, size_t buffer_size) {
    std::vector<char> buffer(buffer_size);
    double start = now();
    int fd = open(name.c_str(), O_RDONLY);
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
    return now() - start;
}

double plain_loop(const std::string &from, const std::string &to, size_t buffer_size) {
    unlink(to.c_str());
    std::vector<char> buffer(buffer_size);
    double start = now();
    int in = open(from.c_str(), O_RDONLY);
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (in < 0 || out < 0) {
        fail("cannot open", to);
    }
    ssize_t n;
    while ((n = read(in, buffer.data(), buffer.size())) > 0) {
        if (write(out, buffer.data(), n) != n) {
            fail("cannot write", to);
        }
    }
    close(in);
    close(out);
    return now() - start;
}

copy_options install_options() {
    copy_options x{};
    x.backup_type = no_backups;
    x.copy_special_as_regular = true;
    x.follow_links = FOLLOW_ALWAYS;
    x.remove_existing_first = true;
    x.overwrite_policy = OVERWRITE_UNSPECIFIED;
    x.force_mode = true;
    x.forced_mode = 0600;
    x.sparse_mode = SPARSE_AUTO;
    return x;
}

double engine_copy(const std::string &from, const std::string &to) {
    unlink(to.c_str());
    copy_options x = install_options();
    double start = now();
    struct stat st;
    if (stat(from.c_str(), &st) != 0) {
        fail("cannot stat", from);
    }
    bool is_new = true;
    if (!copy_regular_data(from.c_str(), to.c_str(), &x, st.st_mode & 0777, 0, &is_new, &st)) {
        exit(1);
    }
    return now() - start;
}

double best(double a, double b) {
    return a < b ? a : b;
}

} // namespace

int main(int argc, char **argv) {
    std::string dir = argc > 1 ? argv[1] : "/tmp";
    dir += "/vardel-bench-copy";
    mkdir(dir.c_str(), 0755);
    std::string dense = dir + "/dense", sparse = dir + "/sparse", out = dir + "/out";

    const size_t gib = size_t(1) << 30;
    make_dense(dense, gib);
    struct stat source_status;
    stat(dense.c_str(), &source_status);
    struct stat dest_status = source_status; // same file system: same block size
    bool holes;
    size_t buffer_size = copy_buffer_size(&source_status, &dest_status, SPARSE_AUTO, &holes);
    read_all(dense, 1 << 20);

    double plain = 1e9, ours = 1e9;
    for (int round = 0; round < 5; round++) {
        plain = best(plain, plain_loop(dense, out, buffer_size));
        ours = best(ours, engine_copy(dense, out));
    }
    printf("dense 1 GiB, buffer %zu bytes: plain loop %.3f s, copy_regular_data %.3f s, "
           "ratio %.3f (goal <= 1.05)\n",
           buffer_size, plain, ours, ours / plain);
    unlink(out.c_str());
    unlink(dense.c_str());

    make_sparse(sparse, off_t(10) * gib, 1 << 20);
    stat(sparse.c_str(), &source_status);
    buffer_size = copy_buffer_size(&source_status, &source_status, SPARSE_AUTO, &holes);
    double floor = 1e9, sparse_time = 1e9;
    for (int round = 0; round < 3; round++) {
        floor = best(floor, read_all(sparse, buffer_size));
        sparse_time = best(sparse_time, engine_copy(sparse, out));
    }
    struct stat copied;
    stat(out.c_str(), &copied);
    printf("sparse 10 GiB with 1 MiB of data, buffer %zu bytes%s: copy %.3f s, reading it "
           "alone %.3f s, ratio %.3f; allocated: source %lld bytes, copy %lld bytes (%s)\n",
           buffer_size, holes ? ", holes" : "", sparse_time, floor, sparse_time / floor,
           (long long)source_status.st_blocks * 512, (long long)copied.st_blocks * 512,
           copied.st_blocks <= source_status.st_blocks ? "no more than the source"
                                                       : "MORE than the source");
    unlink(out.c_str());
    unlink(sparse.c_str());
    rmdir(dir.c_str());
    return 0;
}
