// SPDX-License-Identifier: MIT
// Parameter blocks: a fixed table of numbered parameters.
#include "slapi.h"
#include "fault.h"
#include "internal.h"

#include <cstdlib>
#include <cstring>

namespace {
struct parameter {
    int code;
    int number;  // integer-valued codes
    void *value; // every other code
};

bool holds_integer(int code) {
    return code == SLAPI_PLUGIN_TYPE || code == SLAPI_PLUGIN_ARGC;
}
} // namespace

struct slapi_pblock {
    int count;
    parameter params[SLAPI_PBLOCK_CAPACITY];
};

namespace {
// Searches only the first count entries; the rest of the table is unused. slapi_pblock_set looks
// here before adding, so a code appears at most once.
parameter *find(Slapi_PBlock *pb, int code) {
    for (int i = 0; i < pb->count; i++) {
        if (pb->params[i].code == code) {
            return &pb->params[i];
        }
    }
    return nullptr;
}
} // namespace

extern "C" Slapi_PBlock *slapi_pblock_new(void) {
    auto *pb = static_cast<Slapi_PBlock *>(host_alloc(sizeof(Slapi_PBlock)));
    if (pb) {
        // Zeroing sets count to 0, which makes the block empty.
        std::memset(pb, 0, sizeof *pb);
    }
    return pb;
}

// A parameter never set reads as 0 or none.
extern "C" int slapi_pblock_get(Slapi_PBlock *pb, int code, void *value) {
    // On failure the caller's variable is left unwritten, so callers should initialise it.
    if (!pb || !value || host_fault_take(HOST_FAULT_PBLOCK_GET)) {
        return -1;
    }
    const parameter *p = find(pb, code);
    if (holds_integer(code)) {
        *static_cast<int *>(value) = p ? p->number : 0;
    } else {
        void *stored = p ? p->value : nullptr;
        // The caller passes the address of a pointer of any type, such as char ** or a function
        // pointer; copying the bytes avoids writing through a mismatched type.
        std::memcpy(value, &stored, sizeof stored);
    }
    return 0;
}

// -1 when the block is full or an integer code is given no address.
extern "C" int slapi_pblock_set(Slapi_PBlock *pb, int code, void *value) {
    if (!pb || (holds_integer(code) && !value)) {
        return -1;
    }
    // A code already present is overwritten in place, which works even in a full block. A null
    // pointer value is stored too and keeps its entry.
    parameter *p = find(pb, code);
    if (!p) {
        if (pb->count == SLAPI_PBLOCK_CAPACITY) {
            return -1;
        }
        p = &pb->params[pb->count++];
        *p = parameter{code, 0, nullptr};
    }
    if (holds_integer(code)) {
        // The integer is copied, so the caller's variable may go away; for other codes only the
        // pointer is kept and its target must stay valid.
        p->number = *static_cast<int *>(value);
    } else {
        p->value = value;
    }
    return 0;
}

extern "C" void slapi_pblock_destroy(Slapi_PBlock *pb) {
    std::free(pb);
}
