// SPDX-License-Identifier: MIT
// Backend records and their SLAPI overlay.
#include "slapi.h"
#include "internal.h"

#include <cstdlib>

// What the overlay keeps per backend; here only that it is in place.
struct slapi_overlay {
    Backend *backend;
};

extern "C" void host_backend_init(Backend *be, const char *name) {
    // Only the pointer is kept, so the name has to outlive the backend record.
    be->name = name;
    be->first_block = nullptr;
    be->slapi = nullptr;
}

extern "C" void host_backend_release(Backend *be) {
    Slapi_PBlock *pb = be->first_block;
    while (pb) {
        Slapi_PBlock *next = nullptr;
        char **line = nullptr;
        // The next block and the configuration line are fetched first, because destroying the
        // block frees the table that holds them.
        slapi_pblock_get(pb, SLAPI_PLUGIN_NEXT_BLOCK, &next);
        slapi_pblock_get(pb, SLAPI_PLUGIN_CONFIG_LINE, &line);
        ldap_charray_free(line);
        slapi_pblock_destroy(pb);
        pb = next;
    }
    be->first_block = nullptr;
    std::free(be->slapi);
    // With both fields null again, a second release finds nothing to free.
    be->slapi = nullptr;
}

extern "C" int slapi_over_is_inst(Backend *be) {
    return be->slapi != nullptr;
}

extern "C" int slapi_over_config(Backend *be) {
    if (be->slapi) {
        return 0;
    }
    auto *overlay = static_cast<slapi_overlay *>(host_alloc(sizeof(slapi_overlay)));
    if (!overlay) {
        // be->slapi stays null, so slapi_over_is_inst still answers 0 and a later call can try
        // again.
        return -1;
    }
    overlay->backend = be;
    be->slapi = overlay;
    return 0;
}
