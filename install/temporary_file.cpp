// SPDX-License-Identifier: MIT
#include "temporary_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "alloc.h"
#include "filename.h"
#include "safeio.h"

namespace {

constexpr char prefix[] = ".install.";
constexpr size_t random_letters = 8;
// Enough tries that a name is found however many others are taken.
constexpr int attempts = 1000;

// A name beside dest: its directory part, then prefix and random letters.
struct candidate {
    char *name;
    char *letters; // inside name
    uint64_t state;
};

candidate start_candidate(const char *dest) {
    size_t directory = (size_t)(file_name_last(dest) - dest);
    candidate c;
    c.name = static_cast<char *>(alloc_or_die(directory + sizeof prefix + random_letters));
    memcpy(c.name, dest, directory);
    memcpy(c.name + directory, prefix, sizeof prefix - 1);
    c.letters = c.name + directory + sizeof prefix - 1;
    c.letters[random_letters] = '\0';
    // Different for every process, and for every name one process asks for at
    // once; a name another process took meanwhile is only skipped.
    c.state =
        ((uint64_t)getpid() << 32) ^ (uint64_t)(uintptr_t)c.name ^ (uint64_t)(uintptr_t)&c << 16;
    return c;
}

// The next letters (a linear congruential step is enough: a name that is taken
// is only skipped).
void next_letters(candidate *c) {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    c->state = c->state * 6364136223846793005ULL + 1442695040888963407ULL;
    uint64_t bits = c->state >> 16;
    for (size_t i = 0; i < random_letters; i++) {
        c->letters[i] = alphabet[bits % (sizeof alphabet - 1)];
        bits /= sizeof alphabet - 1;
    }
}

// Tries make (name -> non-negative, or -1 with errno) on random names beside
// dest until one is free; returns what make returned.
template <typename Make> int make_beside(const char *dest, char **name, Make make) {
    candidate c = start_candidate(dest);
    for (int i = 0; i < attempts; i++) {
        next_letters(&c);
        int made = make(c.name);
        if (made >= 0) {
            *name = c.name;
            return made;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    int saved = errno;
    free(c.name);
    *name = nullptr;
    errno = saved;
    return -1;
}

} // namespace

int create_beside(const char *dest, mode_t mode, char **name) {
    return make_beside(dest, name, [mode](const char *candidate_name) {
        return open_safely(candidate_name, O_WRONLY | O_CREAT | O_EXCL, mode);
    });
}

int link_beside(const char *existing, const char *dest, char **name) {
    return make_beside(dest, name, [existing](const char *candidate_name) {
        return link(existing, candidate_name);
    });
}
