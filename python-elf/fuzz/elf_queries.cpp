// SPDX-License-Identifier: MIT
// Every query of the module but the load check, on arbitrary bytes read as a
// file: a memory file, so that libelf reads it (archive members included) the
// way it reads files on disk. Each query starts from a fresh descriptor, as
// each module function opens the file anew.
#include "../inspect.h"
#include "../queries.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

#include "safeio.h"

namespace {

// Touches every byte of what a query hands over, so a bad pointer shows.
size_t checksum = 0;

bool count_text(void *, std::string_view text) {
    for (char c : text) {
        checksum += static_cast<unsigned char>(c);
    }
    return true;
}

void count_string(const char *text) {
    if (text != nullptr) {
        count_text(nullptr, text);
    }
}

// The texts handed over for the current object, read again at every entry:
// they must stay in place until the next object starts.
constexpr size_t kept_limit = 64;
const char *kept[kept_limit];
size_t kept_count = 0;

void object_start(void *) {
    kept_count = 0;
}

bool count_entry(void *, dependency_side, const dependency_entry &entry) {
    for (size_t index = 0; index < kept_count; ++index) {
        count_string(kept[index]);
    }
    for (const char *text :
         {entry.class_name, entry.os_name, entry.machine_name, entry.name, entry.version}) {
        count_string(text);
        if (text != nullptr && kept_count < kept_limit) {
            kept[kept_count++] = text;
        }
    }
    return true;
}

// A failure carries a message; reading it checks that it is a real text.
void check(const scan_result &result) {
    if (result.status == scan_status::elf_error) {
        count_string(result.message);
    }
}

template <typename Query> void run_query(int file, Query query) {
    scan_input opened;
    int fd = dup(file);
    if (fd < 0) {
        std::abort();
    }
    scan_result started = scan_start(fd, opened);
    if (scan_failed(started)) {
        std::abort(); // a memory file is a regular file
    }
    check(query(opened.elf));
}

// A memory file holding the bytes (libelf reads at offsets, not from the position).
int memory_file(const uint8_t *data, size_t size) {
    int file = memfd_create("elf_queries", MFD_CLOEXEC);
    if (file < 0) {
        std::abort();
    }
    if (full_write(file, data, size) != size) {
        std::abort();
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static bool started = elf_version(EV_CURRENT) != EV_NONE;
    if (!started) {
        return 0;
    }
    int input = memory_file(data, size);
    run_query(input, [](Elf *elf) {
        unsigned type;
        return query_type(elf, type);
    });
    run_query(input, [](Elf *elf) { return query_dynamic_functions(elf, {nullptr, count_text}); });
    run_query(input, [](Elf *elf) { return query_run_path(elf, {nullptr, count_text}); });
    run_query(input, [](Elf *elf) {
        bool found;
        return query_debug(elf, found);
    });
    run_query(input, [](Elf *elf) {
        bool stripped;
        return query_stripped(elf, stripped);
    });
    run_query(input, [](Elf *elf) {
        bool recognised;
        return query_dependencies(elf, {nullptr, object_start, count_entry}, recognised);
    });
    close(input);
    return 0;
}
