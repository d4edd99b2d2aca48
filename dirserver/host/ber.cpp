// SPDX-License-Identifier: MIT
// The BER library's value arrays and its log-stream option.
#include "slapi.h"
#include "internal.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Keeps value arrays that carry no count and end at a value with null text, and one log stream
// shared by the whole process, which the option functions set and read.
FILE *ber_log_stream;
}

extern "C" int ber_bvarray_add(BerVarray *array, BerValue *bv) {
    if (!array || !bv) {
        return -1;
    }
    std::size_t n = 0;
    if (*array) {
        while ((*array)[n].bv_val) {
            n++;
        }
    }
    // Room for the n old values, the new one and the end mark: with two values present, the new
    // one goes to index 2 and the mark to index 3. A null array makes this a plain allocation.
    auto *grown = static_cast<BerValue *>(host_realloc(*array, (n + 2) * sizeof(BerValue)));
    if (!grown) {
        return -1;
    }
    // The text pointer is shared, and ber_bvarray_free later frees it, so the text has to come
    // from malloc.
    grown[n] = *bv;
    grown[n + 1] = BerValue{0, nullptr};
    *array = grown;
    return 0;
}

extern "C" void ber_bvarray_free(BerVarray array) {
    if (!array) {
        return;
    }
    for (BerValue *v = array; v->bv_val; v++) {
        std::free(v->bv_val);
    }
    std::free(array);
}

// Only the process-wide log stream is an option here; it takes no element.
extern "C" int ber_set_option(void *item, int option, const void *invalue) {
    if (item || option != LBER_OPT_LOG_PRINT_FILE) {
        return LBER_OPT_ERROR;
    }
    ber_log_stream = static_cast<FILE *>(const_cast<void *>(invalue));
    return LBER_OPT_SUCCESS;
}

extern "C" int ber_get_option(void *item, int option, void *outvalue) {
    if (item || option != LBER_OPT_LOG_PRINT_FILE || !outvalue) {
        return LBER_OPT_ERROR;
    }
    *static_cast<FILE **>(outvalue) = ber_log_stream;
    return LBER_OPT_SUCCESS;
}
