// SPDX-License-Identifier: MIT
#include "filemode_text.h"

// The S_IS macros compare the whole type field, so at most one of them holds and the order of the
// tests does not matter.
static char type_letter(mode_t mode) {
    if (S_ISREG(mode)) {
        return '-';
    }
    if (S_ISDIR(mode)) {
        return 'd';
    }
    if (S_ISBLK(mode)) {
        return 'b';
    }
    if (S_ISCHR(mode)) {
        return 'c';
    }
    if (S_ISLNK(mode)) {
        return 'l';
    }
    if (S_ISFIFO(mode)) {
        return 'p';
    }
    if (S_ISSOCK(mode)) {
        return 's';
    }
    return '?';
}

// The execute position of one class, which also shows its special bit.
static char execute_letter(mode_t mode, mode_t execute, mode_t special, char on, char off) {
    // The capital shows a special bit without execute permission: for the owner, 04755 gives s and
    // 04644 gives S.
    if (mode & special) {
        return mode & execute ? on : off;
    }
    return mode & execute ? 'x' : '-';
}

// Writes exactly 12 bytes, so the buffer needs MODE_STRING_SIZE. A directory with mode 01777 gives
// "drwxrwxrwt" and a blank, a regular file with 0644 gives "-rw-r--r--" and a blank.
void mode_string(mode_t mode, char *buffer) {
    buffer[0] = type_letter(mode);
    buffer[1] = mode & S_IRUSR ? 'r' : '-';
    buffer[2] = mode & S_IWUSR ? 'w' : '-';
    buffer[3] = execute_letter(mode, S_IXUSR, S_ISUID, 's', 'S');
    buffer[4] = mode & S_IRGRP ? 'r' : '-';
    buffer[5] = mode & S_IWGRP ? 'w' : '-';
    buffer[6] = execute_letter(mode, S_IXGRP, S_ISGID, 's', 'S');
    buffer[7] = mode & S_IROTH ? 'r' : '-';
    buffer[8] = mode & S_IWOTH ? 'w' : '-';
    buffer[9] = execute_letter(mode, S_IXOTH, S_ISVTX, 't', 'T');
    buffer[10] = ' ';
    buffer[11] = '\0';
}

void stat_mode_string(const struct stat *status, char *buffer) {
    mode_string(status->st_mode, buffer);
}
