// SPDX-License-Identifier: MIT
// The C library interfaces that came after glibc 2.3.4, for the 32-bit LSB
// programs: built over the kernel's system calls through the era's syscall()
// entry, so the sources keep their modern calls. With 64-bit times the headers
// rename stat to __stat64_time64, utimensat to __utimensat64 and so on, which
// gives these definitions the names the objects import. Each returns -1 with
// errno set on failure, as the C library's own.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The kernel's stat64 record, which the era's C library handed out unchanged as
// its own struct stat64 (32-bit times).
struct kernel_stat64 {
    unsigned long long dev;
    unsigned char pad0[4];
    unsigned long short_ino;
    unsigned int mode;
    unsigned int nlink;
    unsigned long uid;
    unsigned long gid;
    unsigned long long rdev;
    unsigned char pad3[4];
    long long size;
    unsigned long blksize;
    unsigned long long blocks;
    unsigned long atime, atime_nsec, mtime, mtime_nsec, ctime, ctime_nsec;
    unsigned long long ino;
};
static_assert(sizeof(kernel_stat64) == 96);

// The kernel's time record of the 64-bit time calls.
struct kernel_timespec64 {
    long long sec;
    long long nsec;
};

static void stat_from_statx(const struct statx &x, struct stat *st) {
    *st = {};
    st->st_dev = makedev(x.stx_dev_major, x.stx_dev_minor);
    st->st_ino = x.stx_ino;
    st->st_mode = x.stx_mode;
    st->st_nlink = x.stx_nlink;
    st->st_uid = x.stx_uid;
    st->st_gid = x.stx_gid;
    st->st_rdev = makedev(x.stx_rdev_major, x.stx_rdev_minor);
    st->st_size = x.stx_size;
    st->st_blksize = x.stx_blksize;
    st->st_blocks = x.stx_blocks;
    st->st_atim = {x.stx_atime.tv_sec, static_cast<long>(x.stx_atime.tv_nsec)};
    st->st_mtim = {x.stx_mtime.tv_sec, static_cast<long>(x.stx_mtime.tv_nsec)};
    st->st_ctim = {x.stx_ctime.tv_sec, static_cast<long>(x.stx_ctime.tv_nsec)};
}

static void stat_from_kernel_stat64(const kernel_stat64 &k, struct stat *st) {
    *st = {};
    st->st_dev = k.dev;
    st->st_ino = k.ino;
    st->st_mode = k.mode;
    st->st_nlink = k.nlink;
    st->st_uid = k.uid;
    st->st_gid = k.gid;
    st->st_rdev = k.rdev;
    st->st_size = k.size;
    st->st_blksize = k.blksize;
    st->st_blocks = k.blocks;
    st->st_atim = {static_cast<time_t>(k.atime), static_cast<long>(k.atime_nsec)};
    st->st_mtim = {static_cast<time_t>(k.mtime), static_cast<long>(k.mtime_nsec)};
    st->st_ctim = {static_cast<time_t>(k.ctime), static_cast<long>(k.ctime_nsec)};
}

// The era's stat64 family: the kernel's record as it comes. libacl.a, built for
// 32-bit times, calls these; so does the fall-back below.
extern "C" int legacy_stat64(const char *name, kernel_stat64 *k) __asm__("stat64");
extern "C" int legacy_lstat64(const char *name, kernel_stat64 *k) __asm__("lstat64");
extern "C" int legacy_fstat64(int fd, kernel_stat64 *k) __asm__("fstat64");
int legacy_stat64(const char *name, kernel_stat64 *k) {
    return syscall(SYS_stat64, name, k);
}
int legacy_lstat64(const char *name, kernel_stat64 *k) {
    return syscall(SYS_lstat64, name, k);
}
int legacy_fstat64(int fd, kernel_stat64 *k) {
    return syscall(SYS_fstat64, fd, k);
}

// Kernels before statx have only the 32-bit record, and the oldest have it only
// through the calls without a directory.
static int fill_kernel_stat64(int dirfd, const char *name, int flags, kernel_stat64 *k) {
    if ((flags & AT_EMPTY_PATH) && name[0] == '\0') {
        return legacy_fstat64(dirfd, k);
    }
    if (dirfd == AT_FDCWD) {
        return flags & AT_SYMLINK_NOFOLLOW ? legacy_lstat64(name, k) : legacy_stat64(name, k);
    }
    return syscall(SYS_fstatat64, dirfd, name, k, flags);
}

extern "C" int fstatat(int dirfd, const char *name, struct stat *st, int flags) noexcept {
    struct statx x;
    if (syscall(SYS_statx, dirfd, name, flags | AT_NO_AUTOMOUNT, STATX_BASIC_STATS, &x) == 0) {
        stat_from_statx(x, st);
        return 0;
    }
    kernel_stat64 k;
    if (errno != ENOSYS || fill_kernel_stat64(dirfd, name, flags, &k) != 0) {
        return -1;
    }
    stat_from_kernel_stat64(k, st);
    return 0;
}

extern "C" int stat(const char *name, struct stat *st) noexcept {
    return fstatat(AT_FDCWD, name, st, 0);
}

extern "C" int lstat(const char *name, struct stat *st) noexcept {
    return fstatat(AT_FDCWD, name, st, AT_SYMLINK_NOFOLLOW);
}

extern "C" int fstat(int fd, struct stat *st) noexcept {
    return fstatat(fd, "", st, AT_EMPTY_PATH);
}

// A null name sets the times of dirfd itself. Kernels without the 64-bit call
// get the 32-bit one when the times fit.
static int set_times(int dirfd, const char *name, const struct timespec times[2], int flags) {
    kernel_timespec64 wide[2];
    if (times) {
        for (int i = 0; i < 2; ++i) {
            wide[i] = {times[i].tv_sec, times[i].tv_nsec};
        }
    }
    if (syscall(SYS_utimensat_time64, dirfd, name, times ? wide : nullptr, flags) == 0) {
        return 0;
    }
    if (errno != ENOSYS) {
        return -1;
    }
    long narrow[2][2];
    if (times) {
        for (int i = 0; i < 2; ++i) {
            narrow[i][0] = static_cast<long>(times[i].tv_sec);
            narrow[i][1] = times[i].tv_nsec;
            if (narrow[i][0] != times[i].tv_sec && times[i].tv_nsec != UTIME_OMIT &&
                times[i].tv_nsec != UTIME_NOW) {
                errno = EOVERFLOW;
                return -1;
            }
        }
    }
    return syscall(SYS_utimensat, dirfd, name, times ? narrow : nullptr, flags);
}

extern "C" int utimensat(int dirfd, const char *name, const struct timespec times[2],
                         int flags) noexcept {
    return set_times(dirfd, name, times, flags);
}

extern "C" int futimens(int fd, const struct timespec times[2]) noexcept {
    return set_times(fd, nullptr, times, 0);
}

// The kernel's fcntl64 takes 64-bit lock records, which F_GETLK and the others
// name under 64-bit offsets.
extern "C" int fcntl(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    return syscall(SYS_fcntl64, fd, command, argument);
}

// The kernel takes a 32-bit device number; a wider one cannot be made.
extern "C" int mknod(const char *name, mode_t mode, dev_t device) noexcept {
    unsigned int narrow = static_cast<unsigned int>(device);
    if (narrow != device) {
        errno = EINVAL;
        return -1;
    }
    return syscall(SYS_mknod, name, mode, narrow);
}

// Kernels before it say ENOSYS, which callers take as "copy another way".
extern "C" ssize_t copy_file_range(int in, off64_t *in_offset, int out, off64_t *out_offset,
                                   size_t length, unsigned int flags) {
    return syscall(SYS_copy_file_range, in, in_offset, out, out_offset, length, flags);
}

// Opens the directory anew through /proc, then puts fd in the stream's place so
// that the stream reads the very open directory it was given, as fdopendir does.
// fd itself is closed: dirfd names the stream's own descriptor for it.
extern "C" DIR *fdopendir(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) {
        return nullptr;
    }
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return nullptr;
    }
    char name[32];
    snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    DIR *directory = opendir(name);
    if (!directory) {
        return nullptr;
    }
    int stream_fd = dirfd(directory);
    if (dup2(fd, stream_fd) < 0) {
        int saved_errno = errno;
        closedir(directory);
        errno = saved_errno;
        return nullptr;
    }
    (void)fcntl(stream_fd, F_SETFD, FD_CLOEXEC);
    close(fd);
    return directory;
}

// libacl.a was built with the stack protector, which the era's C library lacks.
extern "C" [[noreturn]] void __stack_chk_fail_local() {
    abort();
}
