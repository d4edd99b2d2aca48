// SPDX-License-Identifier: MIT
// Data copy speed against the strongest plain C ways to do the same work, side
// by side with alternating repetitions: a dense 1 GiB file (page cache warm)
// against a read/write loop with a 128 KiB buffer and a copy_file_range loop;
// sparse files of 10 and 100 GiB holding 1 MiB of data against a copy that
// walks SEEK_DATA/SEEK_HOLE (with the space each copy takes); and `install -t`
// of 10 000 files of 100 bytes against the open/read/write/fchmod/close floor.
// Every scratch file lives under the directory given and is removed.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "copy_options.h"
#include "copy_regular.h"
#include "measure.h"

namespace {

// This is 131072 bytes, shared by read_write_loop and seek_data_copy so that both baselines move
// data in pieces of the same size. The label in dense_benchmark spells the size out and has to
// follow a change here.
constexpr size_t baseline_buffer = 128 << 10;

// The message is built from errno, so a caller must come here straight from the failed call,
// before anything else can overwrite it.
[[noreturn]] void fail(const char *what, const std::string &name) {
    fprintf(stderr, "bench_copy: %s %s: %s\n", what, name.c_str(), strerror(errno));
    exit(1);
}

// Not support/'s full_write: the baselines are plain C loops, as a program without our library
// would write them.
void write_all(int fd, const char *p, size_t n, const std::string &name) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        // A short write is continued from where it stopped. A return of 0 ends the program like an
        // error, so the loop cannot spin without progress.
        if (w <= 0) {
            fail("cannot write", name);
        }
        p += w;
        n -= (size_t)w;
    }
}

void make_dense(const std::string &name, size_t size) {
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        fail("cannot create", name);
    }
    // 131072 words of 8 bytes make a 1 MiB block, so 1 GiB takes 1024 rounds. A size that is not a
    // whole number of MiB is rounded up.
    std::vector<uint64_t> block(1 << 17);
    uint64_t x = 88172645463325252ull;
    for (size_t done = 0; done < size; done += block.size() * 8) {
        for (uint64_t &w : block) {
            // A xorshift step turns a nonzero state into another nonzero state, so no word of the
            // file is zero and a search for zero blocks finds nothing to skip. The seed must
            // therefore not be 0. Being fixed, it gives the same data in every run.
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            w = x;
        }
        write_all(fd, reinterpret_cast<const char *>(block.data()), block.size() * 8, name);
    }
    close(fd);
}

// Four pieces of data/4 bytes spread over a file of size bytes.
void make_sparse(const std::string &name, off_t size, size_t data) {
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Extending the empty file by ftruncate gives it its full length without writing data, so it
    // starts as a single hole.
    if (fd < 0 || ftruncate(fd, size) != 0) {
        fail("cannot create", name);
    }
    std::string piece(data / 4, 'd');
    for (int i = 0; i < 4; i++) {
        // Each piece starts 50565120 bytes into its quarter, a multiple of 4096. With 10 GiB a
        // quarter is 2684354560 bytes, so piece 1 lands at 2734919680. The last piece ends well
        // before size, which leaves a hole at the end of the file too.
        off_t at = size / 4 * i + 12345 * 4096;
        if (pwrite(fd, piece.data(), piece.size(), at) != (ssize_t)piece.size()) {
            fail("cannot write", name);
        }
    }
    // A file system may allocate blocks only when data is written out. Forcing that now settles
    // the st_blocks figure that allocated reads later.
    fsync(fd);
    close(fd);
}

// Reads the file once and drops the bytes, to bring it into the page cache before the timed
// copies.
void read_all(const std::string &name) {
    std::vector<char> buffer(1 << 20);
    int fd = open(name.c_str(), O_RDONLY);
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
}

struct descriptors {
    int in, out;
};

descriptors open_pair(const std::string &from, const std::string &to) {
    // O_EXCL makes an existing destination an error, so whoever runs a copy repeatedly must remove
    // the previous one first.
    descriptors d{open(from.c_str(), O_RDONLY),
                  open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600)};
    if (d.in < 0 || d.out < 0) {
        fail("cannot open", to);
    }
    return d;
}

// Closes both files; the seconds since start, the close included.
double close_pair(descriptors d, double start) {
    close(d.in);
    close(d.out);
    return now_seconds() - start;
}

double read_write_loop(const std::string &from, const std::string &to) {
    std::vector<char> buffer(baseline_buffer);
    // The buffer is allocated and cleared before the clock starts. The opens fall inside the
    // measured time, as the closes do through close_pair.
    double start = now_seconds();
    descriptors d = open_pair(from, to);
    ssize_t n;
    while ((n = read(d.in, buffer.data(), buffer.size())) > 0) {
        write_all(d.out, buffer.data(), (size_t)n, to);
    }
    double seconds = close_pair(d, start);
    // Removed after the time is taken, so the cost of freeing the blocks is not counted and the
    // next run can create the name again.
    unlink(to.c_str());
    return seconds;
}

double copy_file_range_loop(const std::string &from, const std::string &to) {
    double start = now_seconds();
    descriptors d = open_pair(from, to);
    ssize_t n;
    // Null offsets make the call use and advance both descriptors' own positions. It may copy less
    // than the 1 GiB asked for, so it is repeated until it returns 0 at the end of the source.
    while ((n = copy_file_range(d.in, nullptr, d.out, nullptr, size_t(1) << 30, 0)) > 0) {
    }
    if (n < 0) {
        fail("copy_file_range", to);
    }
    double seconds = close_pair(d, start);
    unlink(to.c_str());
    return seconds;
}

// Copies only the data regions, then sets the length. Leaves the copy behind.
double seek_data_copy(const std::string &from, const std::string &to) {
    std::vector<char> buffer(baseline_buffer);
    double start = now_seconds();
    descriptors d = open_pair(from, to);
    struct stat st;
    fstat(d.in, &st);
    off_t at = 0;
    for (;;) {
        // Fails once no data follows at, which is how the walk normally ends.
        off_t data = lseek(d.in, at, SEEK_DATA);
        if (data < 0) {
            break;
        }
        // The end of the file counts as a hole, so a last region reaching it is bounded as well.
        // The inner loop leaves at equal to hole, where the next search begins. A region of 262144
        // bytes takes two full buffers.
        off_t hole = lseek(d.in, data, SEEK_HOLE);
        for (at = data; at < hole;) {
            size_t want = (size_t)std::min<off_t>(hole - at, (off_t)buffer.size());
            ssize_t n = pread(d.in, buffer.data(), want, at);
            if (n <= 0 || pwrite(d.out, buffer.data(), (size_t)n, at) != n) {
                fail("cannot copy", to);
            }
            at += n;
        }
    }
    // Writing stops with the last data region, so the hole behind it exists in the copy only once
    // the length is set.
    if (ftruncate(d.out, st.st_size) != 0) {
        fail("cannot truncate", to);
    }
    return close_pair(d, start);
}

copy_options install_options() {
    // Options not named below stay zero. The forced mode 0600 equals the mode open_pair creates
    // the baselines' files with.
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

// install's data copy of one file, as its engine calls it. Leaves the copy behind.
double engine_copy(const std::string &from, const std::string &to) {
    copy_options x = install_options();
    double start = now_seconds();
    struct stat st;
    if (stat(from.c_str(), &st) != 0) {
        fail("cannot stat", from);
    }
    // Tells the engine that the destination does not exist, so callers remove an earlier copy
    // before calling.
    bool is_new = true;
    if (!copy_regular_data(from.c_str(), to.c_str(), &x, st.st_mode & 0777, 0, &is_new, &st)) {
        exit(1);
    }
    return now_seconds() - start;
}

long long allocated(const std::string &name) {
    struct stat st;
    // st_blocks counts units of 512 bytes whatever the file system's block size: 2048 of them are
    // 1 MiB. A file that cannot be examined gives -1.
    return stat(name.c_str(), &st) == 0 ? (long long)st.st_blocks * 512 : -1;
}

void dense_benchmark(const std::string &dir) {
    const std::string source = dir + "/dense", copy = dir + "/copy";
    make_dense(source, size_t(1) << 30);
    read_all(source);
    timing rw{"read/write 128 KiB", {}}, cfr{"copy_file_range", {}}, ours{"install", {}};
    // Functions and timings are matched by position, so both lists must keep the same order.
    alternate(6, {&rw, &cfr, &ours},
              {[&] { return read_write_loop(source, copy); },
               [&] { return copy_file_range_loop(source, copy); },
               [&] {
                   double seconds = engine_copy(source, copy);
                   // All three methods write to the same name, and engine_copy leaves its file
                   // behind. Without this the next baseline would fail on O_EXCL.
                   unlink(copy.c_str());
                   return seconds;
               }});
    print_ratio("dense 1 GiB", ours, rw, 1, "s", 1.0);
    print_ratio("dense 1 GiB", ours, cfr, 1, "s", 1.0);
    unlink(source.c_str());
}

void sparse_benchmark(const std::string &dir, int gib) {
    // The two copies have separate names because both must still exist after the timing, when
    // their allocated space is compared.
    const std::string source = dir + "/sparse", theirs = dir + "/copy-c", copy = dir + "/copy";
    make_sparse(source, off_t(gib) << 30, 1 << 20);
    timing walk{"SEEK_DATA copy", {}}, ours{"install", {}};
    alternate(8, {&walk, &ours},
              {[&] {
                   // Clears the previous round's copy before seek_data_copy starts its clock. In
                   // the first round there is nothing to remove and the failure is ignored.
                   unlink(theirs.c_str());
                   return seek_data_copy(source, theirs);
               },
               [&] {
                   unlink(copy.c_str());
                   return engine_copy(source, copy);
               }});
    std::string label = "sparse " + std::to_string(gib) + " GiB with 1 MiB of data";
    print_ratio(label.c_str(), ours, walk, 1e3, "ms", 2.0);
    long long from = allocated(source), mine = allocated(copy);
    printf("%s, allocated: source %lld, SEEK_DATA copy %lld, install %lld bytes: %s\n",
           label.c_str(), from, allocated(theirs), mine,
           mine <= from ? "no more than the source" : "MORE than the source");
    unlink(copy.c_str());
    unlink(theirs.c_str());
    unlink(source.c_str());
}

void empty_directory(const std::string &dir) {
    DIR *d = opendir(dir.c_str());
    if (!d) {
        fail("cannot open", dir);
    }
    while (struct dirent *e = readdir(d)) {
        // Passes over "." and "..", along with any other name that starts with a dot. The
        // benchmark's own files start with "f".
        if (e->d_name[0] != '.') {
            unlinkat(dirfd(d), e->d_name, 0);
        }
    }
    closedir(d);
}

// What install -t does for each file at the least: its bytes and its mode.
double small_file_floor(const std::vector<std::string> &names, const std::string &from,
                        const std::string &to) {
    char buffer[4096];
    double start = now_seconds();
    for (const std::string &name : names) {
        descriptors d = open_pair(from + "/" + name, to + "/" + name);
        ssize_t n;
        // A file of 100 bytes takes two reads, one for the data and one that returns 0.
        while ((n = read(d.in, buffer, sizeof buffer)) > 0) {
            write_all(d.out, buffer, (size_t)n, name);
        }
        if (fchmod(d.out, 0755) != 0) {
            fail("cannot fchmod", name);
        }
        close(d.out);
        close(d.in);
    }
    return now_seconds() - start;
}

double install_files(const char *install, const std::vector<std::string> &names,
                     const std::string &from, const std::string &to) {
    // The pointers refer to the callers' strings, which stay alive until the child has run execv.
    std::vector<char *> argv = {const_cast<char *>(install), const_cast<char *>("-t"),
                                const_cast<char *>(to.c_str())};
    for (const std::string &name : names) {
        argv.push_back(const_cast<char *>(name.c_str()));
    }
    argv.push_back(nullptr);
    double start = now_seconds();
    pid_t child = fork();
    if (child == 0) {
        // The names are bare file names, so the child enters from to find them. The paths install
        // and to are also looked up from there if they are relative.
        if (chdir(from.c_str()) == 0) {
            execv(install, argv.data());
        }
        // Reached when chdir or execv fails. Unlike exit, _exit does not flush the copy of the
        // parent's stdio buffers, which could print earlier results twice.
        _exit(127);
    }
    int status = 0;
    // The raw wait status is 0 only for a normal exit with code 0, so a signal or the child's 127
    // also counts as failure.
    if (child < 0 || waitpid(child, &status, 0) != child || status != 0) {
        fail("install failed for", to);
    }
    return now_seconds() - start;
}

void small_files_benchmark(const std::string &dir, const char *install) {
    const std::string from = dir + "/small", mine = dir + "/small-install",
                      floor = dir + "/small-floor";
    mkdir(from.c_str(), 0755);
    mkdir(mine.c_str(), 0755);
    mkdir(floor.c_str(), 0755);
    std::vector<std::string> names;
    const std::string text(100, 's');
    for (int i = 0; i < 10000; i++) {
        char name[16];
        // Gives f00000 to f09999, six characters and a terminator.
        snprintf(name, sizeof name, "f%05d", i);
        names.push_back(name);
        int fd = open((from + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        write_all(fd, text.data(), text.size(), name);
        close(fd);
    }
    timing base{"open/read/write/fchmod/close", {}}, ours{"install -t", {}};
    alternate(8, {&base, &ours},
              {[&] {
                   // Emptying happens outside the measured time, and both methods start from an
                   // empty directory in each round.
                   empty_directory(floor);
                   return small_file_floor(names, from, floor);
               },
               [&] {
                   empty_directory(mine);
                   return install_files(install, names, from, mine);
               }});
    // The factor 1e6 / 10000 is 100: a run of 0.25 s becomes 25 us per file.
    print_ratio("install -t of 10 000 files of 100 bytes", ours, base, 1e6 / 10000.0, "us/file",
                1.15);
    for (const std::string *d : {&from, &mine, &floor}) {
        empty_directory(*d);
        rmdir(d->c_str());
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: bench_copy SCRATCH-DIR INSTALL-PROGRAM\n");
        return 2;
    }
    std::string dir = std::string(argv[1]) + "/vardel-bench-copy";
    mkdir(dir.c_str(), 0755);
    // The benchmarks run one after another and reuse names such as "copy" and "sparse", so each
    // must remove its files before the next starts. The final rmdir also needs the directory
    // empty.
    dense_benchmark(dir);
    sparse_benchmark(dir, 10);
    sparse_benchmark(dir, 100);
    small_files_benchmark(dir, argv[2]);
    rmdir(dir.c_str());
    return 0;
}
