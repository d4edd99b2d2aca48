// SPDX-License-Identifier: MIT
// A look at a shared object before it goes to the dynamic loader, which maps the
// file's segments and dies of SIGBUS when one reaches past the end of the file (a
// module cut short while a package is being unpacked). Only what can be seen without
// running the file is checked: the ELF header against this machine, the program
// header table and the file ranges of the loadable and dynamic segments.
// Depends on the C library only, so that every loader of modules can link it.
#pragma once

#include <cstddef>
#include <cstdint>

enum class module_fault {
    none,                // passed: hand the file to the loader
    unreadable,          // reading failed; module_check::error holds errno
    not_regular,         // a directory, FIFO, device...: never a module
    not_elf,             // no ELF magic
    truncated,           // ends before its header, program headers or a segment's data
    wrong_class,         // 32-bit on a 64-bit machine or the reverse
    wrong_byte_order,    // data encoding of another machine
    wrong_version,       // unknown ELF version
    not_shared_object,   // an executable, relocatable or core file
    wrong_machine,       // another architecture
    bad_program_headers, // entry size not this machine's, or none at all
    bad_segment,         // a segment larger on file than in memory, or misaligned
    no_loadable_segment,
    no_dynamic_segment,
};

struct module_check {
    module_fault fault;
    int error; // errno for module_fault::unreadable, else 0
};

// Reads `size` bytes at `offset` into `buffer`; true when all of them were read.
// On false, errno tells why (0 when the data simply is not there).
using module_read_function = bool (*)(void *context, std::uint64_t offset, void *buffer,
                                      std::size_t size);

// Checks a file of `file_size` bytes read through `read`.
[[nodiscard]] module_check module_check_image(std::uint64_t file_size, module_read_function read,
                                              void *context);

// Checks `size` bytes held in memory.
[[nodiscard]] module_check module_check_bytes(const unsigned char *data, std::size_t size);

// Checks the file at `path`, following symbolic links. A file that cannot be opened
// passes (fault none): the loader then reports it as it does any missing or
// unreadable file, and may still find it under another name. A FIFO is opened
// without blocking and fails as not_regular. The file may change between this
// check and the loader's open; a module being replaced by rename is safe.
[[nodiscard]] module_check module_check_file(const char *path);

// The reason, as the tail of a "cannot load" message: "file is truncated", ...
// Unreadable files give the system's error text.
[[nodiscard]] const char *module_fault_text(const module_check &check);
