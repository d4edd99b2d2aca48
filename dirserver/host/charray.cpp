// SPDX-License-Identifier: MIT
// Arrays of texts ended by none, and text copying.
#include "slapi.h"
#include "internal.h"

#include <cstdlib>
#include <cstring>

// On failure frees whatever part of the copy was made.
extern "C" char **ldap_charray_dup(char **a) {
    // A null input also gives null, so a caller that reads null as out of memory has to rule this
    // case out first.
    if (!a) {
        return nullptr;
    }
    std::size_t n = 0;
    while (a[n]) {
        n++;
    }
    auto **copy = static_cast<char **>(host_alloc((n + 1) * sizeof(char *)));
    if (!copy) {
        return nullptr;
    }
    for (std::size_t i = 0; i < n; i++) {
        std::size_t size = std::strlen(a[i]) + 1;
        copy[i] = static_cast<char *>(host_alloc(size));
        if (!copy[i]) {
            // copy[i] is null here and ends the partial array: a failure at index 2 frees texts 0
            // and 1, then the array.
            ldap_charray_free(copy);
            return nullptr;
        }
        std::memcpy(copy[i], a[i], size);
    }
    copy[n] = nullptr;
    return copy;
}

extern "C" void ldap_charray_free(char **a) {
    if (!a) {
        return;
    }
    for (char **p = a; *p; p++) {
        std::free(*p);
    }
    std::free(a);
}

// A null src counts as empty text. Returning the terminator's position lets the next call append
// there without a rescan; dst needs room for it all.
extern "C" char *lutil_strcopy(char *dst, const char *src) {
    if (!src) {
        *dst = '\0';
        return dst;
    }
    while ((*dst = *src++) != '\0') {
        dst++;
    }
    return dst;
}
