// SPDX-License-Identifier: MIT
#include "linktarget.h"

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include "alloc.h"
#include "diagnostics.h"

// Reads a link's text into a heap buffer, doubling the buffer until the text fits with a byte left
// for the NUL that readlink does not write.
char *read_link_target(const char *name, size_t size) {
    size_t buffer_size = size <= 1024 ? size + 1 : 1025;
    for (;;) {
        char *buffer = static_cast<char *>(alloc_or_die(buffer_size));
        ssize_t length = readlink(name, buffer, buffer_size);
        if (length < 0 && errno != ERANGE) {
            int saved_errno = errno;
            free(buffer);
            errno = saved_errno;
            return nullptr;
        }
        // readlink cuts long text silently, so a full buffer proves nothing: with size 5 the
        // buffer has 6 bytes, and a length of 6 leads to another try with 12.
        if (length >= 0 && static_cast<size_t>(length) < buffer_size) {
            buffer[length] = '\0';
            return buffer;
        }
        // The link may have grown since it was examined: read it again, larger.
        free(buffer);
        constexpr size_t largest = SSIZE_MAX;
        if (buffer_size <= largest / 2) {
            buffer_size *= 2;
        } else if (buffer_size < largest) {
            buffer_size = largest;
        } else {
            exit_out_of_memory();
        }
    }
}
