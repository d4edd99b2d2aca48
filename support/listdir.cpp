// SPDX-License-Identifier: MIT
#include "listdir.h"

#include <dirent.h>
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "alloc.h"
#include "diagnostics.h"

// Gathers the entry names from an open stream into one growing block; the two public functions
// differ only in how they open that stream. It closes the stream before returning, and errno keeps
// the first failure.
static char *read_listing(DIR *directory) {
    size_t size = 512;
    size_t used = 0;
    char *block = static_cast<char *>(alloc_or_die(size));
    int saved_errno = 0;
    for (;;) {
        // readdir returns null both at the end and on error, so only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        struct dirent *entry = readdir(directory);
        if (!entry) {
            saved_errno = errno;
            break;
        }
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
            continue;
        }
        size_t name_size = strlen(name) + 1;
        // Keeps a byte spare for the closing NUL: with 508 used and a 4-byte name, 512 >= 512
        // doubles the block to 1024.
        if (used + name_size >= size) {
            while (size <= used + name_size) {
                if (size > SIZE_MAX / 2) {
                    exit_out_of_memory();
                }
                size *= 2;
            }
            block = static_cast<char *>(realloc_or_die(block, size));
        }
        memcpy(block + used, name, name_size);
        used += name_size;
    }
    if (closedir(directory) != 0 && saved_errno == 0) {
        saved_errno = errno;
    }
    if (saved_errno != 0) {
        free(block);
        errno = saved_errno;
        return nullptr;
    }
    block[used] = '\0';
    return block;
}

char *list_directory(const char *name) {
    DIR *directory = opendir(name);
    return directory ? read_listing(directory) : nullptr;
}

char *list_directory_fd(int fd) {
    DIR *directory = fdopendir(fd);
    if (!directory) {
        // close may change errno, so the reason fdopendir failed is put back afterwards.
        int saved_errno = errno;
        close(fd);
        errno = saved_errno;
        return nullptr;
    }
    return read_listing(directory);
}
