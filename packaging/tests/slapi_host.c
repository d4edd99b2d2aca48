/* SPDX-License-Identifier: MIT */
/* A directory server at its smallest: loads the plug-in named on the command line through
   the registry and prints the configuration value written back for it. */
#include <plugin.h>
#include <stdio.h>

int main(int argc, char **argv) {
    if (argc != 2) {
        return 2;
    }
    Backend be;
    host_backend_init(&be, "host");
    char *words[] = {"plugin", "preoperation", argv[1], "sample_bind_note_init", "audit", NULL};
    int rc = slapi_int_read_config(&be, "host.conf", 1, 5, words);
    BerVarray values = NULL;
    slapi_int_plugin_unparse(&be, &values);
    for (BerValue *v = values; v && v->bv_val; v++) {
        printf("%s\n", v->bv_val);
    }
    ber_bvarray_free(values);
    host_backend_release(&be);
    return rc;
}
