// SPDX-License-Identifier: MIT
// compat_check [--old-kernel]: checks of the compatibility unit's contracts that
// the command-line suites do not reach, errors included. Run by old_kernel with
// --old-kernel, the calls take their fall-backs. Names each failed check; the
// status is 1 when any failed.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

// Builds a temporary directory of fixtures, runs four groups of checks of file calls against it,
// then removes it and prints the totals. The groups share only that directory and these two
// counters, which check updates; a failed check does not stop the run. The fixtures' contents are
// part of the expectations: the five bytes of "data\n" give both the size that check_stat wants
// and the bytes that check_mknod_and_copy copies.
static int passed = 0;
static int failed = 0;

static void check(bool ok, const char *what) {
    if (ok) {
        ++passed;
    } else {
        fprintf(stderr, "compat_check: failed: %s\n", what);
        ++failed;
    }
}

static void check_stat(const std::string &top) {
    std::string file = top + "/file", link = top + "/link", huge = top + "/huge";
    struct stat st, lst, fst;
    check(stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 5, "stat");
    check(lstat(link.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode), "lstat of a link");
    int fd = open(file.c_str(), O_RDONLY);
    check(fstat(fd, &fst) == 0 && fst.st_ino == st.st_ino && fst.st_dev == st.st_dev,
          "fstat names the same file");
    close(fd);
    // Cleared before a call that must fail, so that a value left by an earlier call cannot satisfy
    // the test. The && then reads errno only after the call has returned.
    errno = 0;
    check(stat((top + "/missing").c_str(), &st) == -1 && errno == ENOENT, "stat: ENOENT");
    errno = 0;
    check(fstat(-1, &st) == -1 && errno == EBADF, "fstat: EBADF");
    // 5 << 30 is 5368709120, more than 32 bits hold, so a size cut short on its way into st_size
    // would show.
    check(stat(huge.c_str(), &st) == 0 && st.st_size == (5LL << 30), "size past 4 GiB");
}

static void check_times(const std::string &top, bool old_kernel) {
    std::string file = top + "/file";
    const struct timespec times[2] = {{1'000'000'000, 123'456'789}, {1'100'000'000, 5}};
    struct stat st;
    check(utimensat(AT_FDCWD, file.c_str(), times, 0) == 0 && stat(file.c_str(), &st) == 0 &&
              st.st_atim.tv_sec == 1'000'000'000 && st.st_atim.tv_nsec == 123'456'789 &&
              st.st_mtim.tv_sec == 1'100'000'000 && st.st_mtim.tv_nsec == 5,
          "utimensat to the nanosecond");
    // The seconds beside UTIME_OMIT are ignored. The access time expected below is the
    // 1'000'000'000 set by utimensat above, so that call has to come first.
    const struct timespec omit_atime[2] = {{0, UTIME_OMIT}, {1'200'000'000, 0}};
    int fd = open(file.c_str(), O_RDONLY);
    check(futimens(fd, omit_atime) == 0 && fstat(fd, &st) == 0 &&
              st.st_atim.tv_sec == 1'000'000'000 && st.st_mtim.tv_sec == 1'200'000'000,
          "futimens leaves an omitted time alone");
    // 2100: past 32-bit seconds, which a kernel without the 64-bit call cannot take
    const struct timespec far[2] = {{4'102'444'800, 0}, {4'102'444'800, 0}};
    errno = 0;
    int result = futimens(fd, far);
    // The fall-back narrows the seconds to a 32-bit long: 4'102'444'800 becomes -192'522'496,
    // which differs from the original, so the call is refused rather than storing a wrong date.
    if (old_kernel) {
        check(result == -1 && errno == EOVERFLOW, "a time past 2038 on an old kernel: EOVERFLOW");
    } else {
        check(result == 0 && fstat(fd, &st) == 0 && st.st_mtim.tv_sec == 4'102'444'800,
              "a time past 2038");
    }
    close(fd);
}

static void check_fdopendir(const std::string &top) {
    // O_NONBLOCK belongs to the open directory, not to a descriptor: it marks it
    int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK);
    DIR *directory = fdopendir(fd);
    check(directory != nullptr, "fdopendir of a directory");
    if (!directory) {
        return;
    }
    int stream_fd = dirfd(directory);
    check(fcntl(stream_fd, F_GETFL) & O_NONBLOCK, "fdopendir reads the open directory it is given");
    // dup2 clears the close-on-exec flag on the descriptor it fills, so this holds only if
    // fdopendir sets the flag again afterwards.
    check(fcntl(stream_fd, F_GETFD) == FD_CLOEXEC, "fdopendir's descriptor closes on exec");
    // Either the stream uses fd itself or fd must be closed by now, in which case F_GETFD on it
    // fails.
    check(stream_fd == fd || fcntl(fd, F_GETFD) == -1, "fdopendir takes the descriptor over");
    int found = 0;
    while (struct dirent *entry = readdir(directory)) {
        found += strcmp(entry->d_name, "file") == 0;
    }
    check(found == 1, "fdopendir reads the directory");
    closedir(directory);
    // closedir has released stream_fd, so its number is invalid here. Nothing may be opened in
    // between, since a new descriptor could take that number; the file below is opened only after
    // this check.
    errno = 0;
    check(fdopendir(stream_fd) == nullptr && errno == EBADF,
          "fdopendir of a closed descriptor: EBADF");
    int file = open((top + "/file").c_str(), O_RDONLY);
    errno = 0;
    check(fdopendir(file) == nullptr && errno == ENOTDIR, "fdopendir of a file: ENOTDIR");
    // fdopendir takes the descriptor over only on success, so after ENOTDIR it is still the
    // caller's to close.
    close(file);
}

static void check_mknod_and_copy(const std::string &top) {
    std::string fifo = top + "/fifo";
    struct stat st;
    check(mknod(fifo.c_str(), S_IFIFO | 0600, 0) == 0 && lstat(fifo.c_str(), &st) == 0 &&
              S_ISFIFO(st.st_mode),
          "mknod of a fifo");
    errno = 0;
    // makedev puts the major bits from bit 12 upwards above the low 32 bits, so major 4096 narrows
    // to 0 and no longer equals the device. The call is refused before any node is made, which is
    // why main has no "wide" to remove.
    check(mknod((top + "/wide").c_str(), S_IFCHR | 0600, makedev(1u << 12, 0)) == -1 &&
              errno == EINVAL,
          "mknod of a device number wider than 32 bits: EINVAL");
    int in = open((top + "/file").c_str(), O_RDONLY);
    int out = open((top + "/copy").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    // Starting at byte 1 of "data\n", three bytes are "ata" and the offset moves on to 4.
    off64_t offset = 1;
    check(copy_file_range(in, &offset, out, nullptr, 3, 0) == 3 && offset == 4,
          "copy_file_range from an offset");
    char copied[4] = {};
    int back = open((top + "/copy").c_str(), O_RDONLY);
    // Asks for four bytes to show that only three were written; the zeroed fourth byte ends the
    // string for strcmp.
    check(read(back, copied, sizeof copied) == 3 && strcmp(copied, "ata") == 0,
          "copy_file_range copies the bytes");
    close(back);
    close(out);
    close(in);
}

int main(int argc, char **argv) {
    bool old_kernel = argc > 1 && strcmp(argv[1], "--old-kernel") == 0;
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/vardel-compat-XXXXXX";
    if (!mkdtemp(pattern)) {
        perror("compat_check: mkdtemp");
        return 1;
    }
    std::string top = pattern;
    int file = open((top + "/file").c_str(), O_WRONLY | O_CREAT, 0600);
    int huge = open((top + "/huge").c_str(), O_WRONLY | O_CREAT, 0600);
    // ftruncate gives the file its 5 GiB length without writing data. The link's target is
    // relative, so it resolves to the file beside it.
    if (file < 0 || write(file, "data\n", 5) != 5 || huge < 0 || ftruncate(huge, 5LL << 30) != 0 ||
        symlink("file", (top + "/link").c_str()) != 0) {
        perror("compat_check: fixtures");
        return 1;
    }
    close(file);
    close(huge);

    check_stat(top);
    check_times(top, old_kernel);
    check_fdopendir(top);
    check_mknod_and_copy(top);

    // rmdir removes only an empty directory, so a fixture added to any of the checks needs its
    // name in this list.
    for (const char *name : {"file", "link", "huge", "fifo", "copy"}) {
        unlink((top + "/" + name).c_str());
    }
    rmdir(top.c_str());
    printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
