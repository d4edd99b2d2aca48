// SPDX-License-Identifier: MIT
#include "copy_calls.h"

#include <errno.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "retry.h"

// pread leaves the descriptor's offset alone, so reads do not depend on where next_data or
// next_hole moved it.
ssize_t read_at(int fd, void *buffer, size_t n, int64_t offset) {
    return retry_after_signal(-1, pread, fd, buffer, n, (off_t)offset);
}

int64_t next_data(int fd, int64_t from) {
    return lseek(fd, (off_t)from, SEEK_DATA);
}

int64_t next_hole(int fd, int64_t from) {
    return lseek(fd, (off_t)from, SEEK_HOLE);
}

ssize_t copy_in_kernel(int in, int out, size_t n) {
    return copy_file_range(in, nullptr, out, nullptr, n, 0);
}

bool file_system_copies_itself(int fd) {
    struct statfs fs;
    // An unknown file system counts as one that does not copy by itself.
    if (fstatfs(fd, &fs) != 0) {
        return false;
    }
    // f_type is signed on some ABIs; the cast lets constants with the top bit set, such as
    // BTRFS_SUPER_MAGIC, match.
    switch ((unsigned long)fs.f_type) {
    case BTRFS_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case NFS_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case CEPH_SUPER_MAGIC:
    case OCFS2_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}
