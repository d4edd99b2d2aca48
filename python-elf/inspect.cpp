// SPDX-License-Identifier: MIT
#include "inspect.h"

#include <cstring>

namespace {

constexpr const char *message_corrupt_needs = "corrupt section .gnu.version_r";
constexpr const char *message_corrupt_definitions = "corrupt section .gnu.version_d";
// Each level of nesting costs stack; real archives nest once, if at all.
constexpr int archive_depth_limit = 32;

struct named_value {
    unsigned value;
    const char *name; // null: known, but shown as None
};

constexpr named_value os_names[] = {
    {0, "SysV"},     {1, "HPUX"}, {2, "NetBSD"},  {3, "Linux"},  {6, "Solaris"},
    {7, "Aix"},      {8, "Irix"}, {9, "FreeBSD"}, {10, "Tru64"}, {11, "Modesto"},
    {12, "OpenBSD"}, {97, "ARM"}, {255, nullptr},
};

constexpr named_value machine_names[] = {
    {2, "sparc"},   {3, "x86"},   {4, "68k"},     {8, "mipseb"},     {10, "mipsel"},
    {15, "parisc"}, {19, "960"},  {20, "ppc"},    {21, "ppc64"},     {22, "s390"},
    {40, "arm"},    {50, "ia64"}, {62, "x86_64"}, {0x9026, "alpha"},
};

// The entry of `table` for `value`, or null when the table does not list it.
template <size_t size>
const named_value *look_up(const named_value (&table)[size], unsigned value) {
    for (const named_value &entry : table) {
        if (entry.value == value) {
            return &entry;
        }
    }
    return nullptr;
}

bool add_soname(dependency_sink sink, dependency_side side, const char *name, const char *version) {
    dependency_entry entry;
    entry.name = name;
    entry.version = version;
    return sink.add(sink.context, side, entry);
}

// Copies a record out of section data when it lies wholly inside it; the
// data need not be aligned for the record.
template <typename Record> bool read_record(const Elf_Data *data, uint64_t offset, Record &record) {
    if (data == nullptr || offset > data->d_size || data->d_size - offset < sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, static_cast<const char *>(data->d_buf) + offset, sizeof(Record));
    return true;
}

scan_result inspect_dynamic(Elf *elf, Elf_Scn *section, const GElf_Shdr &header,
                            dependency_sink sink) {
    return scan_dynamic_strings(
        elf, section, header, DT_NEEDED, DT_SONAME, [sink](int64_t tag, const char *text) {
            dependency_side side =
                tag == DT_NEEDED ? dependency_side::requirement : dependency_side::provision;
            if (!add_soname(sink, side, text, nullptr)) {
                return scan_sink_failed();
            }
            return scan_ok();
        });
}

// Walks the `count` records of a version section chained by their `next`
// field, from `offset`. Offsets only grow (each next offset is added and must
// not be 0 while records remain), so with the bounds checks every walk ends.
template <typename Record, typename Next, typename Visit>
scan_result walk_version_chain(const Elf_Data *data, uint64_t offset, uint64_t count,
                               Next Record::*next, const char *corrupt, Visit visit) {
    for (uint64_t index = 0; index < count; ++index) {
        Record record;
        if (!read_record(data, offset, record)) {
            return scan_failure(corrupt);
        }
        scan_result visited = visit(record, offset);
        if (scan_failed(visited)) {
            return visited;
        }
        if (index + 1 < count) {
            if (record.*next == 0) {
                return scan_failure(corrupt);
            }
            offset += record.*next;
        }
    }
    return scan_ok();
}

// Walks the sh_info records of a version section, which must be of `type`;
// visit(data, record, offset) sees each.
template <typename Record, typename Next, typename Visit>
scan_result walk_version_section(Elf_Scn *section, const GElf_Shdr &header, unsigned type,
                                 const char *wrong_type, Next Record::*next, const char *corrupt,
                                 Visit visit) {
    if (header.sh_type != type) {
        return scan_failure(wrong_type);
    }
    Elf_Data *data;
    scan_result read = scan_section_data(section, data);
    if (scan_failed(read)) {
        return read;
    }
    return walk_version_chain(
        data, 0, header.sh_info, next, corrupt,
        [&](const Record &record, uint64_t offset) { return visit(data, record, offset); });
}

scan_result inspect_version_needs(Elf *elf, Elf_Scn *section, const GElf_Shdr &header,
                                  dependency_sink sink) {
    return walk_version_section(
        section, header, SHT_GNU_verneed, "wrong type for section .gnu.version_r",
        &Elf64_Verneed::vn_next, message_corrupt_needs,
        [&](const Elf_Data *data, const Elf64_Verneed &need, uint64_t offset) {
            const char *file = scan_string(elf, header.sh_link, need.vn_file);
            if (file == nullptr) {
                return scan_failure(message_no_string);
            }
            return walk_version_chain(
                data, offset + need.vn_aux, need.vn_cnt, &Elf64_Vernaux::vna_next,
                message_corrupt_needs, [&](const Elf64_Vernaux &aux, uint64_t) {
                    const char *version = scan_string(elf, header.sh_link, aux.vna_name);
                    if (version == nullptr) {
                        return scan_failure(message_no_string);
                    }
                    if (!add_soname(sink, dependency_side::requirement, file, version)) {
                        return scan_sink_failed();
                    }
                    return scan_ok();
                });
        });
}

// Only the first auxiliary entry of a definition names it; the base
// definition's name stands for the library in the later entries.
scan_result inspect_version_definitions(Elf *elf, Elf_Scn *section, const GElf_Shdr &header,
                                        dependency_sink sink, const char *&base) {
    return walk_version_section(
        section, header, SHT_GNU_verdef, "wrong type for section .gnu.version_d",
        &Elf64_Verdef::vd_next, message_corrupt_definitions,
        [&](const Elf_Data *data, const Elf64_Verdef &definition, uint64_t offset) {
            if (definition.vd_cnt == 0) {
                return scan_ok();
            }
            Elf64_Verdaux aux;
            if (!read_record(data, offset + definition.vd_aux, aux)) {
                return scan_failure(message_corrupt_definitions);
            }
            const char *name = scan_string(elf, header.sh_link, aux.vda_name);
            if (name == nullptr) {
                return scan_failure(message_no_string);
            }
            if (definition.vd_flags & VER_FLG_BASE) {
                base = name;
            } else if (!add_soname(sink, dependency_side::provision, base, name)) {
                return scan_sink_failed();
            }
            return scan_ok();
        });
}

scan_result inspect_object(Elf *elf, dependency_sink sink) {
    sink.object_start(sink.context);
    size_t ident_size = 0;
    const char *ident = elf_getident(elf, &ident_size);
    if (ident == nullptr || ident_size <= EI_OSABI) {
        return scan_failure("missing ELF abi");
    }
    const char *class_name;
    switch (ident[EI_CLASS]) {
    case ELFCLASS32:
        class_name = "ELF32";
        break;
    case ELFCLASS64:
        class_name = "ELF64";
        break;
    default:
        return scan_failure("unknown ELF class");
    }
    const named_value *os = look_up(os_names, static_cast<unsigned char>(ident[EI_OSABI]));
    if (os == nullptr) {
        return scan_failure("unknown ELF abi");
    }
    GElf_Ehdr header;
    if (gelf_getehdr(elf, &header) == nullptr) {
        return scan_failure(message_no_header);
    }
    const named_value *machine = look_up(machine_names, header.e_machine);
    if (machine == nullptr) {
        return scan_ok();
    }

    dependency_entry abi;
    abi.is_abi = true;
    abi.class_name = class_name;
    abi.os_name = os->name;
    abi.machine_name = machine->name;
    if (!sink.add(sink.context, dependency_side::requirement, abi)) {
        return scan_sink_failed();
    }

    size_t names = scan_names_section(elf);
    const char *base = nullptr;
    return scan_sections(
        elf, "error getting section header!",
        [elf, names, sink, &base](Elf_Scn *section, const GElf_Shdr &section_header) {
            if (section_header.sh_type == SHT_NOBITS) {
                return scan_ok();
            }
            const char *name = scan_string(elf, names, section_header.sh_name);
            if (name == nullptr) {
                return scan_ok();
            }
            if (std::strcmp(name, ".dynamic") == 0) {
                return inspect_dynamic(elf, section, section_header, sink);
            }
            if (std::strcmp(name, ".gnu.version_r") == 0) {
                return inspect_version_needs(elf, section, section_header, sink);
            }
            if (std::strcmp(name, ".gnu.version_d") == 0) {
                return inspect_version_definitions(elf, section, section_header, sink, base);
            }
            return scan_ok();
        });
}

scan_result inspect_descriptor(Elf *elf, dependency_sink sink, int depth, uint64_t end);

// Where the data of an archive member ends in the file, or 0 when libelf
// cannot say.
uint64_t member_end(Elf *member) {
    int64_t base = elf_getbase(member);
    const Elf_Arhdr *header = elf_getarhdr(member);
    if (base < 0 || header == nullptr) {
        return 0;
    }
    return static_cast<uint64_t>(base) + header->ar_size;
}

// `end` is where the archive's data ends in the file. libelf lets a nested
// archive read on past it into its parent's later members, which would be
// taken again at every level (exponentially many times): a member that does
// not lie inside the archive ends it.
scan_result inspect_archive(Elf *archive, dependency_sink sink, int depth, uint64_t end) {
    if (depth >= archive_depth_limit) {
        return scan_failure("archives nested too deeply");
    }
    Elf_Cmd command = ELF_C_READ;
    for (;;) {
        // -1 stands for the archive's own descriptor.
        Elf *member = elf_begin(-1, command, archive);
        if (member == nullptr) {
            return scan_ok();
        }
        uint64_t inner_end = member_end(member);
        if (inner_end == 0 || inner_end > end) {
            return elf_end(member) != 0 ? scan_failure("error freeing Elf structure") : scan_ok();
        }
        scan_result result = scan_ok();
        Elf_Kind kind = elf_kind(member);
        if (kind == ELF_K_ELF || kind == ELF_K_AR) {
            result = inspect_descriptor(member, sink, depth + 1, inner_end);
        }
        command = elf_next(member);
        if (elf_end(member) != 0) {
            return scan_failure("error freeing Elf structure");
        }
        if (scan_failed(result)) {
            return result;
        }
    }
}

scan_result inspect_descriptor(Elf *elf, dependency_sink sink, int depth, uint64_t end) {
    if (elf_kind(elf) == ELF_K_AR) {
        return inspect_archive(elf, sink, depth, end);
    }
    return inspect_object(elf, sink);
}

} // namespace

scan_result query_dependencies(Elf *elf, dependency_sink sink, bool &recognised) {
    recognised = false;
    if (elf == nullptr) {
        return scan_ok();
    }
    Elf_Kind kind = elf_kind(elf);
    if (kind != ELF_K_ELF && kind != ELF_K_AR) {
        return scan_ok();
    }
    recognised = true;
    return inspect_descriptor(elf, sink, 0, UINT64_MAX);
}
