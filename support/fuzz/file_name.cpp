// SPDX-License-Identifier: MIT
// The file-name utilities on arbitrary names: the input split at its first NUL
// gives a directory and a name. Checks the parts against each other: the last
// component and the directory part partition the name, and a join puts the
// name's part exactly where it says.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "fuzz/fuzz_check.h"
#include "filename.h"

namespace {

void check_parts(const std::string &name) {
    const char *text = name.c_str();
    const char *last = file_name_last(text);
    FUZZ_CHECK(last >= text && last <= text + name.size());
    FUZZ_CHECK(last == text + name.size() || *last != '/');
    size_t dir_length = file_name_dir_length(text);
    FUZZ_CHECK(dir_length <= static_cast<size_t>(last - text));
    FUZZ_CHECK(dir_length == 0 || text[dir_length - 1] != '/' || dir_length == 1);

    char *dir = file_name_dir_copy(text);
    FUZZ_CHECK(dir_length == 0 ? strcmp(dir, ".") == 0 : name.compare(0, dir_length, dir) == 0);
    FUZZ_CHECK(dir_length == 0 || strlen(dir) == dir_length);
    free(dir);

    char *base = file_name_base_copy(text);
    size_t base_length = strlen(base);
    // At most one trailing slash, and no other slash unless the name is all slashes.
    const char *slash = strchr(base, '/');
    bool all_slashes = name.find_first_not_of('/') == std::string::npos;
    if (!all_slashes) {
        FUZZ_CHECK(!slash || slash == base + base_length - 1);
    }
    FUZZ_CHECK(name.empty() ? base_length == 0 : base_length >= 1);
    free(base);

    size_t length = file_name_base_length(text);
    FUZZ_CHECK(length <= name.size());
    FUZZ_CHECK(name.empty() ? length == 0 : length >= 1);
}

void check_join(const std::string &directory, const std::string &name) {
    char *start = nullptr;
    char *joined = file_name_join(directory.c_str(), name.c_str(), &start);
    size_t skipped = name.find_first_not_of('/');
    std::string tail = skipped == std::string::npos ? "" : name.substr(skipped);
    size_t length = strlen(joined);
    FUZZ_CHECK(start >= joined && start <= joined + length);
    const char *part = *start == '/' && name[0] == '/' ? start + 1 : start;
    FUZZ_CHECK(tail == part);
    // Before the part: the directory's own bytes, then maybe the separator.
    std::string prefix(joined, static_cast<size_t>(part - joined));
    if (directory.compare(0, prefix.size(), prefix) != 0 && prefix.back() == '/') {
        prefix.pop_back();
    }
    FUZZ_CHECK(directory.compare(0, prefix.size(), prefix) == 0);
    free(joined);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string input(reinterpret_cast<const char *>(data), size);
    size_t nul = input.find('\0');
    std::string directory = input.substr(0, nul);
    std::string name = nul == std::string::npos ? "" : input.substr(nul + 1);
    name = name.substr(0, name.find('\0'));
    check_parts(directory);
    check_parts(name);
    check_join(directory, name);
    return 0;
}
