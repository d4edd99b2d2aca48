#include "queries.h"

#include <cstring>

namespace {

constexpr const char *message_begin_failed = "error initializing elf file";
constexpr const char *message_no_section_header = "error getting section header";
constexpr const char *message_no_section_header_bang = "error getting section header!";

// Opens the file and fails when libelf cannot start on it.
scan_result open_for_query(const char *path, elf_input &input) {
    scan_result opened = elf_input_open(path, input);
    if (opened.status != scan_status::ok)
        return opened;
    if (input.elf == nullptr)
        return scan_failure(message_begin_failed);
    return scan_ok();
}

// The same, and fails when the file has no ELF header.
scan_result open_with_header(const char *path, elf_input &input, GElf_Ehdr &header) {
    scan_result opened = open_for_query(path, input);
    if (opened.status != scan_status::ok)
        return opened;
    if (gelf_getehdr(input.elf, &header) == nullptr)
        return scan_failure(message_no_header);
    return scan_ok();
}

bool starts_with(const char *text, const char *prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

scan_result elf_query_type(const char *path, unsigned &type) {
    elf_input input;
    GElf_Ehdr header;
    scan_result opened = open_with_header(path, input, header);
    if (opened.status != scan_status::ok)
        return opened;
    type = header.e_type;
    return scan_ok();
}

scan_result elf_query_dynamic_functions(const char *path, text_sink sink) {
    elf_input input;
    GElf_Ehdr header;
    scan_result opened = open_with_header(path, input, header);
    if (opened.status != scan_status::ok)
        return opened;
    size_t names = elf_names_section(input.elf);

    for (Elf_Scn *section = elf_nextscn(input.elf, nullptr); section != nullptr;
         section = elf_nextscn(input.elf, section)) {
        GElf_Shdr section_header;
        if (gelf_getshdr(section, &section_header) == nullptr)
            return scan_failure(message_no_section_header);
        if (section_header.sh_type != SHT_DYNSYM)
            continue;
        const char *name = elf_string(input.elf, names, section_header.sh_name);
        if (name == nullptr)
            return scan_failure(message_no_section_name);
        if (std::strncmp(name, ".dynsym", 7) != 0)
            return scan_failure("Mismatching section header");

        Elf_Data *data;
        uint64_t count;
        scan_result read = elf_section_entries(section, section_header, data, count);
        if (read.status != scan_status::ok)
            return read;

        for (uint64_t index = 0; index < count; ++index) {
            GElf_Sym symbol;
            if (index > INT32_MAX || gelf_getsym(data, static_cast<int>(index), &symbol) == nullptr)
                return scan_failure("error getting symbol");
            unsigned binding = GELF_ST_BIND(symbol.st_info);
            if (symbol.st_value == 0 || binding == STB_WEAK || binding == 3 ||
                GELF_ST_TYPE(symbol.st_info) != STT_FUNC)
                continue;
            const char *symbol_name = elf_string(input.elf, section_header.sh_link, symbol.st_name);
            if (symbol_name == nullptr)
                return scan_failure(message_no_string);
            if (!sink.add(sink.context, symbol_name))
                return scan_sink_failed();
        }
    }
    return scan_ok();
}

scan_result elf_query_run_path(const char *path, text_sink sink) {
    elf_input input;
    scan_result opened = open_for_query(path, input);
    if (opened.status != scan_status::ok)
        return opened;
    const char *remembered = nullptr;

    for (Elf_Scn *section = elf_nextscn(input.elf, nullptr); section != nullptr;
         section = elf_nextscn(input.elf, section)) {
        GElf_Shdr section_header;
        if (gelf_getshdr(section, &section_header) == nullptr)
            return scan_failure(message_no_section_header);
        if (section_header.sh_type != SHT_DYNAMIC)
            continue;
        GElf_Ehdr header;
        if (gelf_getehdr(input.elf, &header) == nullptr)
            return scan_failure(message_no_header);
        const char *name =
            elf_string(input.elf, elf_names_section(input.elf), section_header.sh_name);
        if (name == nullptr)
            return scan_failure(message_no_section_name);
        if (std::strcmp(name, ".dynamic") != 0)
            continue;

        scan_result walked = elf_dynamic_strings(
            input.elf, section, section_header, DT_RPATH, DT_RUNPATH,
            [&remembered](int64_t, const char *value) {
                if (remembered != nullptr && std::strcmp(remembered, value) != 0)
                    return scan_failure("RPATH/RUNPATH entries conflict");
                remembered = value;
                return scan_ok();
            });
        if (walked.status != scan_status::ok)
            return walked;
    }
    if (remembered != nullptr && !sink.add(sink.context, remembered))
        return scan_sink_failed();
    return scan_ok();
}

scan_result elf_query_debug(const char *path, bool &found) {
    found = false;
    elf_input input;
    GElf_Ehdr header;
    scan_result opened = open_with_header(path, input, header);
    if (opened.status != scan_status::ok)
        return opened;
    size_t names = elf_names_section(input.elf);

    for (Elf_Scn *section = elf_nextscn(input.elf, nullptr); section != nullptr;
         section = elf_nextscn(input.elf, section)) {
        GElf_Shdr section_header;
        if (gelf_getshdr(section, &section_header) == nullptr)
            return scan_failure(message_no_section_header_bang);
        if (section_header.sh_type != SHT_PROGBITS)
            continue;
        const char *name = elf_string(input.elf, names, section_header.sh_name);
        if (name == nullptr)
            return scan_failure(message_no_section_name);
        if (starts_with(name, ".debug")) {
            found = true;
            return scan_ok();
        }
    }
    return scan_ok();
}

scan_result elf_query_stripped(const char *path, bool &stripped) {
    stripped = true;
    elf_input input;
    scan_result opened = open_for_query(path, input);
    if (opened.status != scan_status::ok)
        return opened;

    for (Elf_Scn *section = elf_nextscn(input.elf, nullptr); section != nullptr;
         section = elf_nextscn(input.elf, section)) {
        GElf_Shdr section_header;
        if (gelf_getshdr(section, &section_header) == nullptr)
            return scan_failure(message_no_section_header_bang);
        if (section_header.sh_type == SHT_SYMTAB) {
            stripped = false;
            return scan_ok();
        }
    }
    return scan_ok();
}
