// SPDX-License-Identifier: MIT
#include "queries.h"

#include <cstring>

namespace {

constexpr const char *message_no_section_header = "error getting section header";
// These texts reach Python as the message of elf.error. The debug and stripped queries use this
// one, the other two walks the plain one, so merging them would change what callers see.
constexpr const char *message_no_section_header_bang = "error getting section header!";

// Fails when libelf could not start on the input.
scan_result started(Elf *elf) {
    return elf == nullptr ? scan_failure(message_begin_failed) : scan_ok();
}

// The same, and fails when the file has no ELF header.
scan_result started_with_header(Elf *elf, GElf_Ehdr &header) {
    // The null check comes first so that a file libelf could not start on reports
    // message_begin_failed and not a missing header.
    scan_result start = started(elf);
    if (scan_failed(start)) {
        return start;
    }
    return gelf_getehdr(elf, &header) == nullptr ? scan_failure(message_no_header) : scan_ok();
}

bool starts_with(const char *text, const char *prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

scan_result query_type(Elf *elf, unsigned &type) {
    GElf_Ehdr header;
    scan_result start = started_with_header(elf, header);
    if (!scan_failed(start)) {
        // Written only on success; after a failure the caller's value is untouched.
        type = header.e_type;
    }
    return start;
}

scan_result query_dynamic_functions(Elf *elf, text_sink sink) {
    GElf_Ehdr header;
    scan_result start = started_with_header(elf, header);
    if (scan_failed(start)) {
        return start;
    }
    // Index of the string table that holds section names, looked up once for the whole walk.
    // Symbol names come from a different table, see below.
    size_t names = scan_names_section(elf);
    return scan_sections_of_type(
        elf, SHT_DYNSYM, message_no_section_header,
        [elf, names, sink](Elf_Scn *section, const GElf_Shdr &section_header) {
            const char *name = scan_string(elf, names, section_header.sh_name);
            if (name == nullptr) {
                return scan_failure(message_no_section_name);
            }
            // Compares seven characters, so this is a prefix test: ".dynsym" and ".dynsym.x" both
            // pass. A section of this type with another name fails the whole query instead of
            // being skipped.
            if (std::strncmp(name, ".dynsym", 7) != 0) {
                return scan_failure("Mismatching section header");
            }
            return scan_records(
                section, section_header, gelf_getsym, "error getting symbol",
                [elf, &section_header, sink](const GElf_Sym &symbol) {
                    unsigned binding = GELF_ST_BIND(symbol.st_info);
                    // A zero value marks a symbol this file does not define, such as an import.
                    // Weak symbols, binding 3 and anything but functions are passed over as well,
                    // before their names are looked up, so a bad name on a skipped symbol does no
                    // harm.
                    if (symbol.st_value == 0 || binding == STB_WEAK || binding == 3 ||
                        GELF_ST_TYPE(symbol.st_info) != STT_FUNC) {
                        return scan_ok();
                    }
                    // In a symbol table section, sh_link is the index of the string table its
                    // symbol names live in.
                    const char *name = scan_string(elf, section_header.sh_link, symbol.st_name);
                    if (name == nullptr) {
                        return scan_failure(message_no_string);
                    }
                    // Names go out during the walk, so a later failure can follow names already
                    // delivered; the receiver has to drop them. A refusing sink has set its own
                    // error, which is why no message is added here.
                    return sink.add(sink.context, name) ? scan_ok() : scan_sink_failed();
                });
        });
}

scan_result query_run_path(Elf *elf, text_sink sink) {
    scan_result start = started(elf);
    if (scan_failed(start)) {
        return start;
    }
    // Shared by all dynamic sections and both tags, so a conflict is noticed wherever the second
    // value turns up.
    const char *remembered = nullptr;
    scan_result walked = scan_sections_of_type(
        elf, SHT_DYNAMIC, message_no_section_header,
        [elf, &remembered](Elf_Scn *section, const GElf_Shdr &section_header) {
            GElf_Ehdr header;
            if (gelf_getehdr(elf, &header) == nullptr) {
                return scan_failure(message_no_header);
            }
            const char *name = scan_string(elf, scan_names_section(elf), section_header.sh_name);
            if (name == nullptr) {
                return scan_failure(message_no_section_name);
            }
            // Unlike the dynamic symbol query, a section with an unexpected name is skipped here
            // and is no error.
            if (std::strcmp(name, ".dynamic") != 0) {
                return scan_ok();
            }
            return scan_dynamic_strings(
                elf, section, section_header, DT_RPATH, DT_RUNPATH,
                [&remembered](int64_t, const char *value) {
                    // Compares the texts, not the pointers. DT_RPATH "/a" with DT_RUNPATH "/a"
                    // counts as one run path; "/a" with "/b" is a failure.
                    if (remembered != nullptr && std::strcmp(remembered, value) != 0) {
                        return scan_failure("RPATH/RUNPATH entries conflict");
                    }
                    remembered = value;
                    return scan_ok();
                });
        });
    if (scan_failed(walked)) {
        return walked;
    }
    // The sink is called only after the whole walk has succeeded, so it never receives a path that
    // a later entry contradicts.
    if (remembered != nullptr && !sink.add(sink.context, remembered)) {
        return scan_sink_failed();
    }
    return scan_ok();
}

scan_result query_debug(Elf *elf, bool &found) {
    found = false;
    GElf_Ehdr header;
    scan_result start = started_with_header(elf, header);
    if (scan_failed(start)) {
        return start;
    }
    size_t names = scan_names_section(elf);
    return scan_sections_of_type(elf, SHT_PROGBITS, message_no_section_header_bang,
                                 [elf, names, &found](Elf_Scn *, const GElf_Shdr &section_header) {
                                     const char *name =
                                         scan_string(elf, names, section_header.sh_name);
                                     if (name == nullptr) {
                                         return scan_failure(message_no_section_name);
                                     }
                                     // Each section overwrites the answer, so the walk has to stop
                                     // at the first match; otherwise a following ".data" would
                                     // turn it back to false. ".debug_info" and ".debug" both
                                     // match.
                                     found = starts_with(name, ".debug");
                                     return found ? scan_done() : scan_ok();
                                 });
}

scan_result query_stripped(Elf *elf, bool &stripped) {
    // Assumed stripped until a section of type SHT_SYMTAB appears; one is enough to end the walk.
    // The dynamic symbol table has its own type and does not count.
    stripped = true;
    scan_result start = started(elf);
    if (scan_failed(start)) {
        return start;
    }
    return scan_sections_of_type(elf, SHT_SYMTAB, message_no_section_header_bang,
                                 [&stripped](Elf_Scn *, const GElf_Shdr &) {
                                     stripped = false;
                                     return scan_done();
                                 });
}
