/* SPDX-License-Identifier: MIT */
/* A plug-in whose initialisation fails after it has filled in its block. */
#include "slapi.h"

static int never_called(Slapi_PBlock *pb) {
    (void)pb;
    return 0;
}

int failinit_init(Slapi_PBlock *pb) {
    slapi_pblock_set(pb, SLAPI_PLUGIN_PRE_BIND_FN, (void *)never_called);
    return -1;
}
