/* SPDX-License-Identifier: MIT */
/* Preloaded ahead of the sanitizer runtime into host interpreters in the
   sanitizer build: php opens extensions with RTLD_DEEPBIND, which that
   runtime refuses, so the flag is dropped on the way to the real dlopen. */
#define _GNU_SOURCE
#include <dlfcn.h>

void *dlopen(const char *file, int mode) {
    static void *(*next_dlopen)(const char *, int);
    if (!next_dlopen) {
        next_dlopen = (void *(*)(const char *, int))dlsym(RTLD_NEXT, "dlopen");
    }
    return next_dlopen(file, mode & ~RTLD_DEEPBIND);
}
