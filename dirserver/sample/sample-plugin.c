/* SPDX-License-Identifier: MIT */
/* A sample SLAPI plug-in: a pre-operation function that notes binds, and an extended
   operation answering two OIDs. Build it against the staged header:
     cc -shared -fPIC -I STAGE/include/vardel -o sample-plugin.so sample-plugin.c */
#include "slapi.h"

static Slapi_PluginDesc bind_note_desc = {"bind-note", "vardel", "1.0",
                                          "notes every bind before it runs"};
static Slapi_PluginDesc echo_desc = {"echo", "vardel", "1.0", "answers two extended operations"};
static char *echo_oids[] = {"1.3.6.1.4.1.32473.7.1", "1.3.6.1.4.1.32473.7.2", NULL};

static int note_bind(Slapi_PBlock *pb) {
    (void)pb;
    slapi_log_error(SLAPI_LOG_TRACE, "bind-note", "bind\n");
    return 0;
}

static int echo(Slapi_PBlock *pb) {
    (void)pb;
    return 0;
}

/* Arguments, if any, are only shown again in the written-back line. */
int sample_bind_note_init(Slapi_PBlock *pb) {
    if (slapi_pblock_set(pb, SLAPI_PLUGIN_PRE_BIND_FN, (void *)note_bind) != 0 ||
        slapi_pblock_set(pb, SLAPI_PLUGIN_DESCRIPTION, &bind_note_desc) != 0) {
        return -1;
    }
    return 0;
}

int sample_echo_init(Slapi_PBlock *pb) {
    if (slapi_pblock_set(pb, SLAPI_PLUGIN_EXT_OP_OIDLIST, echo_oids) != 0 ||
        slapi_pblock_set(pb, SLAPI_PLUGIN_EXT_OP_FN, (void *)echo) != 0 ||
        slapi_pblock_set(pb, SLAPI_PLUGIN_DESCRIPTION, &echo_desc) != 0) {
        return -1;
    }
    return 0;
}
