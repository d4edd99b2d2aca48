/* Preloaded into php in the sanitizer build only. php opens extensions with
   RTLD_DEEPBIND, which the address sanitizer's runtime refuses; the flag is
   dropped on the way to the real dlopen. */
#define _GNU_SOURCE
#include <dlfcn.h>

void *dlopen(const char *file, int mode) {
    static void *(*next)(const char *, int);
    if (!next)
        next = (void *(*)(const char *, int))dlsym(RTLD_NEXT, "dlopen");
    return next(file, mode & ~RTLD_DEEPBIND);
}
