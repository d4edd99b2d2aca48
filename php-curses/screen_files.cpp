// SPDX-License-Identifier: MIT
// Reading and writing screen-dump files. Curses drops its screen (newscr or
// curscr) before it reads a dump and keeps the null it gets back from a file
// that is not one; the next refresh then crashes. So a dump is checked first,
// on a private copy that curses then reads: curses only sees dumps it can read.
#include "screen_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "retry.h"

// A cell takes a few bytes in a dump, a styled one a few dozen; anything far
// larger than the screen's cells can fill is not a dump of this screen.
static const size_t bytes_per_cell = 256;
static const size_t header_bytes = 4096;

// The value of "name=" on a header line (before "rows:"), or -1.
static long header_number(const char *text, size_t length, const char *name) {
    size_t name_length = strlen(name);
    const char *end = text + length;
    for (const char *line = text; line < end;) {
        const char *stop = static_cast<const char *>(memchr(line, '\n', (size_t)(end - line)));
        size_t line_length = (size_t)((stop ? stop : end) - line);
        if (line_length == 5 && memcmp(line, "rows:", 5) == 0) {
            return -1;
        }
        if (line_length > name_length && memcmp(line, name, name_length) == 0) {
            long value = 0;
            for (size_t i = name_length; i < line_length; ++i) {
                if (line[i] < '0' || line[i] > '9' || value > 100000) {
                    return -1;
                }
                value = value * 10 + (line[i] - '0');
            }
            return value;
        }
        if (!stop) {
            break;
        }
        line = stop + 1;
    }
    return -1;
}

// Reads a regular file of at most limit bytes into a new buffer; a FIFO or
// device is not waited on.
static char *read_small_file(const char *file, size_t limit, size_t *length) {
    int fd = open(file, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || (size_t)status.st_size > limit) {
        close(fd);
        return nullptr;
    }
    char *buffer = static_cast<char *>(emalloc(limit + 1));
    size_t have = 0;
    while (have <= limit) {
        ssize_t got = retry_after_signal(-1, read, fd, buffer + have, limit + 1 - have);
        if (got <= 0) {
            break;
        }
        have += (size_t)got;
    }
    close(fd);
    if (have > limit) {
        efree(buffer);
        return nullptr;
    }
    *length = have;
    return buffer;
}

// Whether curses reads the dump text as a window of this size.
static bool curses_reads(char *text, size_t length, int rows, int columns) {
    FILE *stream = fmemopen(text, length, "rb");
    if (!stream) {
        return false;
    }
    WINDOW *window = getwin(stream);
    bool readable = window && getmaxy(window) == rows && getmaxx(window) == columns;
    if (window) {
        delwin(window);
    }
    fclose(stream);
    return readable;
}

// A file descriptor of a private in-memory copy of the dump if curses reads it
// as a window of exactly the screen's size, else -1.
static int checked_copy(const char *file) {
    int rows = getmaxy(curscr), columns = getmaxx(curscr);
    size_t length = 0;
    char *text =
        read_small_file(file, header_bytes + (size_t)rows * columns * bytes_per_cell, &length);
    if (!text) {
        return -1;
    }
    bool readable = header_number(text, length, "_maxy=") == rows - 1 &&
                    header_number(text, length, "_maxx=") == columns - 1 &&
                    curses_reads(text, length, rows, columns);
    int copy = readable ? memfd_create("screen-dump", MFD_CLOEXEC) : -1;
    bool written = copy >= 0 && write(copy, text, length) == (ssize_t)length;
    efree(text);
    if (!written && copy >= 0) {
        close(copy);
    }
    return written ? copy : -1;
}

int read_screen_file(const char *file, int (*reader)(const char *)) {
    if (!curscr || !newscr) {
        return ERR;
    }
    int copy = checked_copy(file);
    if (copy < 0) {
        return ERR;
    }
    char name[64];
    snprintf(name, sizeof name, "/proc/self/fd/%d", copy);
    int status = reader(name);
    close(copy);
    return status;
}

int write_screen_file(const char *file) {
    struct stat status;
    if (stat(file, &status) == 0 && S_ISFIFO(status.st_mode)) {
        return ERR;
    }
    return scr_dump(file);
}
