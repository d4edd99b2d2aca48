// SPDX-License-Identifier: MIT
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
    done,        // a section visitor found what it looked for; the walk ends ok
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
inline scan_result scan_done() {
    return {scan_status::done, nullptr, 0};
}

// True when `result` ends the caller's work: pass it on unchanged.
[[nodiscard]] inline bool scan_failed(const scan_result &result) {
    return result.status != scan_status::ok;
}

// Messages shared by several queries.
inline constexpr const char *message_begin_failed = "error initializing elf file";
inline constexpr const char *message_no_header = "failed to get ELF header";
inline constexpr const char *message_no_section_name = "error getting section name";
inline constexpr const char *message_no_string = "error getting string";

// Receives texts one at a time; returns false when it failed (and has
// reported why itself), which stops the query.
struct text_sink {
    void *context;
    bool (*add)(void *context, std::string_view text);
};

// A file with a libelf descriptor on it; elf is null when libelf could not
// start on it. Both are released with the record.
struct scan_input {
    int fd = -1;
    Elf *elf = nullptr;

    scan_input() = default;
    scan_input(const scan_input &) = delete;
    scan_input &operator=(const scan_input &) = delete;
    ~scan_input();
};

// Opens `path` read-only and starts libelf on it. An os_error result when
// the file cannot be opened. Anything but a regular file (a FIFO, device,
// socket or directory) is opened without blocking and left without a
// descriptor, as libelf would leave a file it cannot read.
[[nodiscard]] scan_result scan_open(const char *path, scan_input &input);

// The same for a descriptor already open for reading, which the input takes
// over (and closes) whatever the result.
[[nodiscard]] scan_result scan_start(int fd, scan_input &input);

// Index of the section-name string table, or 0 (which names nothing) when
// the file does not give a usable one.
[[nodiscard]] size_t scan_names_section(Elf *elf);

// A string of the string table `section`, or null when the offset or the
// table is not valid.
[[nodiscard]] const char *scan_string(Elf *elf, size_t section, uint64_t offset);

// The data of a section. ok with data null when the section has no data;
// a failure when the data exists but cannot be read.
[[nodiscard]] scan_result scan_section_data(Elf_Scn *section, Elf_Data *&data);

// The data of a symbol or dynamic section and its number of fixed-size
// entries: 0 when the section has no data, a failure for entry size 0.
[[nodiscard]] scan_result scan_section_entries(Elf_Scn *section, const GElf_Shdr &header,
                                               Elf_Data *&data, uint64_t &count);

// Calls visit(section, header) for each section in file order. A header that
// cannot be read fails with `unreadable`. The walk ends at the first result of
// visit that is not ok: done ends it with ok, anything else is returned.
template <typename Visit>
[[nodiscard]] scan_result scan_sections(Elf *elf, const char *unreadable, Visit visit) {
    for (Elf_Scn *section = elf_nextscn(elf, nullptr); section != nullptr;
         section = elf_nextscn(elf, section)) {
        GElf_Shdr header;
        if (gelf_getshdr(section, &header) == nullptr) {
            return scan_failure(unreadable);
        }
        scan_result visited = visit(section, header);
        if (visited.status == scan_status::done) {
            return scan_ok();
        }
        if (scan_failed(visited)) {
            return visited;
        }
    }
    return scan_ok();
}

// The same over the sections of type `type` only.
template <typename Visit>
[[nodiscard]] scan_result scan_sections_of_type(Elf *elf, unsigned type, const char *unreadable,
                                                Visit visit) {
    return scan_sections(elf, unreadable,
                         [type, &visit](Elf_Scn *section, const GElf_Shdr &header) {
                             return header.sh_type == type ? visit(section, header) : scan_ok();
                         });
}

// Calls visit(record) for each fixed-size record of a symbol or dynamic
// section, read with `get` (gelf_getsym, gelf_getdyn); a record that cannot
// be read fails with `unreadable`. Stops at the first result of visit that
// is not ok and returns it.
template <typename Record, typename Visit>
[[nodiscard]] scan_result scan_records(Elf_Scn *section, const GElf_Shdr &header,
                                       Record *(*get)(Elf_Data *, int, Record *),
                                       const char *unreadable, Visit visit) {
    Elf_Data *data;
    uint64_t count;
    scan_result read = scan_section_entries(section, header, data, count);
    if (scan_failed(read)) {
        return read;
    }
    for (uint64_t index = 0; index < count; ++index) {
        Record record;
        if (index > INT32_MAX || get(data, static_cast<int>(index), &record) == nullptr) {
            return scan_failure(unreadable);
        }
        scan_result visited = visit(record);
        if (scan_failed(visited)) {
            return visited;
        }
    }
    return scan_ok();
}

// Calls visit(tag, text) for every entry of a dynamic section tagged
// `first` or `second`, with the string its value names; stops at the first
// result that is not ok and returns it.
template <typename Visit>
[[nodiscard]] scan_result scan_dynamic_strings(Elf *elf, Elf_Scn *section, const GElf_Shdr &header,
                                               int64_t first, int64_t second, Visit visit) {
    return scan_records(section, header, gelf_getdyn, "error getting dynamic entry",
                        [&](const GElf_Dyn &entry) {
                            if (entry.d_tag != first && entry.d_tag != second) {
                                return scan_ok();
                            }
                            const char *text = scan_string(elf, header.sh_link, entry.d_un.d_val);
                            if (text == nullptr) {
                                return scan_failure(message_no_string);
                            }
                            return visit(entry.d_tag, text);
                        });
}
