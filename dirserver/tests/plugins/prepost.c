/* SPDX-License-Identifier: MIT */
/* A plug-in whose one function records that it ran and returns a chosen value.
   Arguments: the value, then every function code to register the function for.
   Built twice, as plug-ins "a" (with a description) and "b" (without), and once more
   for the fuzz target. */
#include "slapi.h"
#include "trace.h"

#include <stdlib.h>

static int chosen_value;

#ifdef PLUGIN_SAFE_CODES
/* For the fuzz target: any number maps into the pre- or post-operation codes, so that no
   argument can overwrite the registry's own parameters. */
static int function_code(const char *arg) {
    unsigned long n = strtoul(arg, NULL, 10);
    return n % 2 ? SLAPI_PLUGIN_PRE_BIND_FN + (int)(n / 2 % 9)
                 : SLAPI_PLUGIN_POST_FIRST_FN + (int)(n / 2 % 53);
}
#else
static int function_code(const char *arg) {
    return atoi(arg);
}
#endif

static int traced_function(Slapi_PBlock *pb) {
    char *trace = NULL;
    if (slapi_pblock_get(pb, TEST_TRACE_CODE, &trace) == 0 && trace) {
        test_trace_append(trace, PLUGIN_NAME);
    }
    return chosen_value;
}

#ifdef PLUGIN_DESCRIBED
static Slapi_PluginDesc description = {"id-" PLUGIN_NAME, "vardel tests", "1.0",
                                       "trace plug-in " PLUGIN_NAME};
#endif

int prepost_init(Slapi_PBlock *pb) {
    int argc = 0;
    char **argv = NULL;
    if (slapi_pblock_get(pb, SLAPI_PLUGIN_ARGC, &argc) != 0 ||
        slapi_pblock_get(pb, SLAPI_PLUGIN_ARGV, &argv) != 0) {
        return -1;
    }
    if (argc < 1) {
        return 0;
    }
    chosen_value = atoi(argv[0]);
    for (int i = 1; i < argc; i++) {
        if (slapi_pblock_set(pb, function_code(argv[i]), (void *)traced_function) != 0) {
            return -1;
        }
    }
#ifdef PLUGIN_DESCRIBED
    if (slapi_pblock_set(pb, SLAPI_PLUGIN_DESCRIPTION, &description) != 0) {
        return -1;
    }
#endif
    return 0;
}
