/* SPDX-License-Identifier: MIT */
/* A plug-in that fills its block to the last slot, so that nothing can be chained
   after it. */
#include "slapi.h"

int full_init(Slapi_PBlock *pb) {
    for (int code = 20000; slapi_pblock_set(pb, code, pb) == 0; code++)
        ;
    return 0;
}
