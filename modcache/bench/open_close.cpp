// SPDX-License-Identifier: MIT
// The floor the cache generators are measured against: open and close every module of one
// directory with the given binding, and nothing else.
//   open_close lazy|now DIRECTORY

#include <glib.h>
#include <gmodule.h>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: open_close lazy|now DIRECTORY\n");
        return 2;
    }
    auto flags = strcmp(argv[1], "lazy") == 0
                     ? static_cast<GModuleFlags>(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL)
                     : static_cast<GModuleFlags>(0);
    GDir *dir = g_dir_open(argv[2], 0, nullptr);
    if (!dir) {
        fprintf(stderr, "open_close: cannot open %s\n", argv[2]);
        return 1;
    }
    int failed = 0;
    while (const char *name = g_dir_read_name(dir)) {
        if (!g_str_has_suffix(name, ".so")) {
            continue;
        }
        char *path = g_build_filename(argv[2], name, nullptr);
        if (GModule *module = g_module_open(path, flags)) {
            g_module_close(module);
        } else {
            failed = 1;
        }
        g_free(path);
    }
    g_dir_close(dir);
    return failed;
}
