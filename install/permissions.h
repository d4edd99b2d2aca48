// SPDX-License-Identifier: MIT
// Permission bits and access control lists, and the process umask.
#pragma once

#include <sys/types.h>

// fchmod on fd, or chmod on name when fd is -1. 0, or -1 with errno.
int change_mode(const char *name, int fd, mode_t mode);

// Gives the file exactly mode (with the type bits of a directory also dropping
// its default list), replacing any access control list; plain chmod where the
// file system has none. 0, or -1 after a report.
int set_permissions(const char *name, int fd, mode_t mode);

// Gives dest the access control list of source (and for a directory mode also
// its default list) plus the special bits of mode; mode bits only where lists
// are not supported. 0, or -1 after a report.
int copy_permissions(const char *source, int source_fd, const char *dest, int dest_fd, mode_t mode);

// The process umask, read once and remembered.
mode_t process_umask();
