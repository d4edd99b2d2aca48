// Reading ELF files with libelf: results, the open file, and the checked
// accessors every query uses so that a malformed file ends in a message
// instead of a crash.
#pragma once

#include <gelf.h>
#include <libelf.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class scan_status {
    ok,
    os_error,    // error_number says why
    elf_error,   // message says why
    sink_failed, // the receiver of the results failed and reported it itself
};

struct scan_result {
    scan_status status = scan_status::ok;
    const char *message = nullptr;
    int error_number = 0;
};

inline scan_result scan_ok() {
    return {};
}
inline scan_result scan_failure(const char *message) {
    return {scan_status::elf_error, message, 0};
}
inline scan_result scan_os_error(int error_number) {
    return {scan_status::os_error, nullptr, error_number};
}
inline scan_result scan_sink_failed() {
    return {scan_status::sink_failed, nullptr, 0};
}

// Messages shared by several queries.
inline constexpr const char *message_no_header = "failed to get ELF header";
inline constexpr const char *message_no_section_name = "error getting section name";
inline constexpr const char *message_no_string = "error getting string";

// Receives texts one at a time; returns false when it failed (and has
// reported why itself), which stops the query.
struct text_sink {
    void *context;
    bool (*add)(void *context, std::string_view text);
};

// A file opened read-only with a libelf descriptor on it. Both are released
// when the record goes out of scope.
struct elf_input {
    int fd = -1;
    Elf *elf = nullptr;

    elf_input() = default;
    elf_input(const elf_input &) = delete;
    elf_input &operator=(const elf_input &) = delete;
    ~elf_input();
};

// Opens `path` and starts reading it. An os_error result when the file cannot
// be opened; ok otherwise, with input.elf null when libelf could not start.
[[nodiscard]] scan_result elf_input_open(const char *path, elf_input &input);

// Index of the section-name string table, or 0 (which names nothing) when
// the file does not give a usable one.
[[nodiscard]] size_t elf_names_section(Elf *elf);

// A string of the string table `section`, or null when the offset or the
// table is not valid.
[[nodiscard]] const char *elf_string(Elf *elf, size_t section, uint64_t offset);

// The data of a section. ok with data null when the section has no data;
// a failure when the data exists but cannot be read.
[[nodiscard]] scan_result elf_section_data(Elf_Scn *section, Elf_Data *&data);

// The data of a symbol or dynamic section and its number of fixed-size
// entries: 0 when the section has no data, a failure for entry size 0.
[[nodiscard]] scan_result elf_section_entries(Elf_Scn *section, const GElf_Shdr &header,
                                              Elf_Data *&data, uint64_t &count);

// Calls visit(tag, text) for every entry of a dynamic section tagged
// `first` or `second`, with the string its value names; stops at the first
// result that is not ok and returns it.
template <typename Visit>
[[nodiscard]] scan_result elf_dynamic_strings(Elf *elf, Elf_Scn *section, const GElf_Shdr &header,
                                              int64_t first, int64_t second, Visit visit) {
    Elf_Data *data;
    uint64_t count;
    scan_result read = elf_section_entries(section, header, data, count);
    if (read.status != scan_status::ok)
        return read;
    for (uint64_t index = 0; index < count; ++index) {
        GElf_Dyn entry;
        if (index > INT32_MAX || gelf_getdyn(data, static_cast<int>(index), &entry) == nullptr)
            return scan_failure("error getting dynamic entry");
        if (entry.d_tag != first && entry.d_tag != second)
            continue;
        const char *text = elf_string(elf, header.sh_link, entry.d_un.d_val);
        if (text == nullptr)
            return scan_failure(message_no_string);
        scan_result visited = visit(entry.d_tag, text);
        if (visited.status != scan_status::ok)
            return visited;
    }
    return scan_ok();
}
