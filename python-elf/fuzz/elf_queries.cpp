// Every query of the module but the load check, on arbitrary bytes read as a
// file through libelf's memory descriptor. Each query starts from a fresh
// descriptor, as each module function opens the file anew.
#include "../inspect.h"
#include "../queries.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Touches every byte of what a query hands over, so a bad pointer shows.
size_t checksum = 0;

bool count_text(void *, std::string_view text) {
    for (char c : text)
        checksum += static_cast<unsigned char>(c);
    return true;
}

void count_string(const char *text) {
    if (text != nullptr)
        count_text(nullptr, text);
}

bool count_entry(void *, dependency_side, const dependency_entry &entry) {
    for (const char *text : {entry.class_name, entry.os_name, entry.machine_name, entry.name,
                             entry.version})
        count_string(text);
    return true;
}

// A failure carries a message; reading it checks that it is a real text.
void check(const scan_result &result) {
    if (result.status == scan_status::elf_error)
        count_string(result.message);
}

template <typename Query> void run_query(const std::vector<char> &input, Query query) {
    std::vector<char> copy(input); // libelf may convert data in place
    scan_input opened;
    scan_open_memory(copy.data(), copy.size(), opened);
    check(query(opened.elf));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static bool started = elf_version(EV_CURRENT) != EV_NONE;
    if (!started)
        return 0;
    std::vector<char> input(data, data + size);
    run_query(input, [](Elf *elf) {
        unsigned type;
        return query_type(elf, type);
    });
    run_query(input, [](Elf *elf) { return query_dynamic_functions(elf, {nullptr, count_text}); });
    run_query(input, [](Elf *elf) { return query_run_path(elf, {nullptr, count_text}); });
    run_query(input, [](Elf *elf) {
        bool found;
        return query_debug(elf, found);
    });
    run_query(input, [](Elf *elf) {
        bool stripped;
        return query_stripped(elf, stripped);
    });
    run_query(input, [](Elf *elf) {
        bool recognised;
        return query_dependencies(elf, {nullptr, count_entry}, recognised);
    });
    return 0;
}
