// SPDX-License-Identifier: MIT
// What an ELF file (or every ELF object of an archive) requires and provides:
// its ABI, needed and own library names, required and defined versions.
#pragma once

#include "elf_file.h"

enum class dependency_side { requirement, provision };

// ("abi", class_name, (os_name, machine_name)) when is_abi, otherwise
// ("soname", name, (version,)) or ("soname", name, ()) without a version.
// os_name and name may be null (shown as None). The texts stay where they
// are until the next object starts or the inspection ends.
struct dependency_entry {
    bool is_abi = false;
    const char *class_name = nullptr;
    const char *os_name = nullptr;
    const char *machine_name = nullptr;
    const char *name = nullptr;
    const char *version = nullptr;
};

// object_start is called before each ELF object (an archive has many) hands
// over its entries; texts of the objects before it may be gone from then on.
struct dependency_sink {
    void *context;
    void (*object_start)(void *context);
    bool (*add)(void *context, dependency_side side, const dependency_entry &entry);
};

// Inspects the descriptor of an open input (null when libelf could not start
// on it), handing every entry to `sink` (duplicates included; the receiver
// keeps the set). `recognised` is false, with an ok result, when there is no
// descriptor or it is neither an ELF object nor an archive. On failure the
// entries already handed over are to be discarded.
[[nodiscard]] scan_result query_dependencies(Elf *elf, dependency_sink sink, bool &recognised);
