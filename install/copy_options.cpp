// SPDX-License-Identifier: MIT
#include "copy_options.h"

#include "invariant.h"

// The checks stay on in every build: a record that breaks them would make the
// copy engine do something nobody asked for.
bool valid_options(const copy_options *options) {
    const char *where = "copy: valid_options";
    CHECK_INVARIANT(where, options != nullptr);
    CHECK_INVARIANT(where, static_cast<uint32_t>(options->backup_type) <= numbered_backups);
    enum sparse_type sparse_mode = options->sparse_mode;
    CHECK_INVARIANT(where, sparse_mode == SPARSE_NEVER || sparse_mode == SPARSE_AUTO ||
                               sparse_mode == SPARSE_ALWAYS);
    bool hard_link = options->hard_link, symbolic_link = options->symbolic_link;
    CHECK_INVARIANT(where, !(hard_link && symbolic_link));
    return true;
}
