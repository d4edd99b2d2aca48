/* The fuzz target's plug-in: registers one function for the function codes its arguments
   name, each mapped into the pre- or post-operation range, so that no argument can
   overwrite the registry's own parameters. The first argument is what the function
   returns. */
#include "slapi.h"

#include <stdlib.h>

static int chosen_value;

static int fuzz_function(Slapi_PBlock *pb) {
    (void)pb;
    return chosen_value;
}

int fuzz_init(Slapi_PBlock *pb) {
    int argc = 0;
    char **argv = NULL;
    if (slapi_pblock_get(pb, SLAPI_PLUGIN_ARGC, &argc) != 0 ||
        slapi_pblock_get(pb, SLAPI_PLUGIN_ARGV, &argv) != 0)
        return -1;
    if (argc < 1)
        return 0;
    chosen_value = (int)strtol(argv[0], NULL, 10);
    for (int i = 1; i < argc; i++) {
        unsigned long n = strtoul(argv[i], NULL, 10);
        int code = n % 2 ? SLAPI_PLUGIN_PRE_BIND_FN + (int)(n / 2 % 9)
                         : SLAPI_PLUGIN_POST_FIRST_FN + (int)(n / 2 % 53);
        if (slapi_pblock_set(pb, code, (void *)fuzz_function) != 0)
            return -1;
    }
    return 0;
}
