// The single-answer questions about an ELF file: its type, its defined
// dynamic functions, its run path, whether it has debugging sections and
// whether it is stripped. Each opens and releases the file itself.
#pragma once

#include "elf_file.h"

// The header's type field. Fails when libelf cannot start or gives no header.
[[nodiscard]] scan_result elf_query_type(const char *path, unsigned &type);

// Hands `sink` the names of the defined, non-weak function symbols of every
// dynamic symbol table, in section and index order.
[[nodiscard]] scan_result elf_query_dynamic_functions(const char *path, text_sink sink);

// Hands `sink` the run path (DT_RPATH or DT_RUNPATH) once, or not at all when
// the file has none; two different run paths are a failure.
[[nodiscard]] scan_result elf_query_run_path(const char *path, text_sink sink);

// Whether a program-data section is named .debug*.
[[nodiscard]] scan_result elf_query_debug(const char *path, bool &found);

// Whether the file has no symbol table section.
[[nodiscard]] scan_result elf_query_stripped(const char *path, bool &stripped);
