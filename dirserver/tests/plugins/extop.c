/* SPDX-License-Identifier: MIT */
/* An extended-operation plug-in. Without arguments it handles two fixed OIDs; the
   arguments "nolist", "nohandler" and "empty" leave out its OID list or handler or give
   an empty list; any other arguments are its OIDs. */
#include "slapi.h"

#include <string.h>

static char *fixed_oids[] = {"1.3.6.1.4.1.32473.1.1", "1.3.6.1.4.1.32473.1.2", NULL};
static char *no_oids[] = {NULL};

int extop_handler(Slapi_PBlock *pb) {
    (void)pb;
    return 42;
}

int extop_init(Slapi_PBlock *pb) {
    int argc = 0;
    char **argv = NULL;
    if (slapi_pblock_get(pb, SLAPI_PLUGIN_ARGC, &argc) != 0 ||
        slapi_pblock_get(pb, SLAPI_PLUGIN_ARGV, &argv) != 0) {
        return -1;
    }
    const char *mode = argc > 0 ? argv[0] : "";
    char **oids = fixed_oids;
    if (strcmp(mode, "empty") == 0) {
        oids = no_oids;
    } else if (argc > 0 && strcmp(mode, "nolist") != 0 && strcmp(mode, "nohandler") != 0) {
        oids = argv;
    }
    if (strcmp(mode, "nolist") != 0 &&
        slapi_pblock_set(pb, SLAPI_PLUGIN_EXT_OP_OIDLIST, oids) != 0) {
        return -1;
    }
    if (strcmp(mode, "nohandler") != 0 &&
        slapi_pblock_set(pb, SLAPI_PLUGIN_EXT_OP_FN, (void *)extop_handler) != 0) {
        return -1;
    }
    return 0;
}
