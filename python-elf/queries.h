// SPDX-License-Identifier: MIT
// The single-answer questions about an ELF file: its type, its defined
// dynamic functions, its run path, whether it has debugging sections and
// whether it is stripped. Each takes the descriptor of an open input, null
// when libelf could not start on it (which fails with message_begin_failed).
#pragma once

#include "elf_file.h"

// The header's type field. Fails when there is no header.
[[nodiscard]] scan_result query_type(Elf *elf, unsigned &type);

// Hands `sink` the names of the defined, non-weak function symbols of every
// dynamic symbol table, in section and index order.
[[nodiscard]] scan_result query_dynamic_functions(Elf *elf, text_sink sink);

// Hands `sink` the run path (DT_RPATH or DT_RUNPATH) once, or not at all when
// the file has none; two different run paths are a failure.
[[nodiscard]] scan_result query_run_path(Elf *elf, text_sink sink);

// Whether a program-data section is named .debug*.
[[nodiscard]] scan_result query_debug(Elf *elf, bool &found);

// Whether the file has no symbol table section.
[[nodiscard]] scan_result query_stripped(Elf *elf, bool &stripped);
