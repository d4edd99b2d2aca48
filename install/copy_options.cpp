// SPDX-License-Identifier: MIT
#include "copy_options.h"

#include <stdio.h>
#include <stdlib.h>

// The checks stay on in every build: a record that breaks them would make the
// copy engine do something nobody asked for.
static void check(bool holds, const char *condition) {
    if (holds) {
        return;
    }
    fprintf(stderr, "copy: valid_options: assertion `%s' failed\n", condition);
    abort();
}

bool valid_options(const copy_options *options) {
    check(options != nullptr, "options");
    check(static_cast<uint32_t>(options->backup_type) <= numbered_backups,
          "backup_type <= numbered_backups");
    check(options->sparse_mode == SPARSE_NEVER || options->sparse_mode == SPARSE_AUTO ||
              options->sparse_mode == SPARSE_ALWAYS,
          "sparse_mode is SPARSE_NEVER, SPARSE_AUTO or SPARSE_ALWAYS");
    check(!(options->hard_link && options->symbolic_link), "!(hard_link && symbolic_link)");
    return true;
}
