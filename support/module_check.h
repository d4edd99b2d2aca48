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

// A module file opened once, checked through its descriptor and handed to the loader
// under `load_name` ("/proc/self/fd/N"): the loader maps the very file that was checked,
// whatever is renamed over the module's name in between.
struct module_file {
    int fd;             // -1 when nothing is open
    bool name_shared;   // the loader gave the load name to an object it had loaded before
    char load_name[32]; // empty when nothing was opened; kept after the release
};

// Opens `path`, following symbolic links (a FIFO without blocking), and checks the
// file. Fault none: *file holds it open for the loader. Otherwise nothing stays open;
// a file that cannot be opened is unreadable, with errno.
[[nodiscard]] module_check module_file_open(const char *path, module_file *file);

// To be called once the loader has opened the file under its load name. A file that the
// loader had already loaded under another name is answered with that object, which then
// bears the load name too, for as long as it stays loaded.
void module_file_loaded(module_file *file);

// Gives the file up once the loader has opened and closed it again (or failed to open it).
// The descriptor is closed, unless an object may still bear the load name: then it stays
// open for the rest of the process, since the loader would answer that object for any
// other file opened under the same number. A file with no descriptor is left alone; its
// load name stays set.
void module_file_release(module_file *file);

// `text`, a loader's message, with every mention of the load name replaced by `path`, in
// `buffer` of `size` (at least 1) bytes, cut to fit. Returns buffer.
const char *module_file_message(const module_file &file, const char *text, const char *path,
                                char *buffer, std::size_t size);

// The reason, as the tail of a "cannot load" message: "file is truncated", ...
// Unreadable files give the system's error text.
[[nodiscard]] const char *module_fault_text(const module_check &check);
