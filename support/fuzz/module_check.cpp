// SPDX-License-Identifier: MIT
// The pre-load check of shared objects on arbitrary bytes, from memory and from a
// file of the same bytes: both must give the same verdict.
#include "module_check.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    module_check in_memory = module_check_bytes(data, size);
    (void)module_fault_text(in_memory);

    int fd = memfd_create("module", MFD_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    if (write(fd, data, size) == static_cast<ssize_t>(size)) {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
        module_file file;
        module_check on_file = module_file_open(path, &file);
        FUZZ_CHECK(on_file.fault == in_memory.fault);
        // Nothing was loaded under the load name.
        if (file.fd >= 0) {
            close(file.fd);
        }
    }
    close(fd);
    return 0;
}
