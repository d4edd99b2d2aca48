// SPDX-License-Identifier: MIT
// Backup names in a private directory whose entries the input names. The first
// byte picks the backup type and the suffix; then come NUL-separated names: the
// file, and the entries present beside it (existing backups among them). Checks
// that a numbered name is above every number present (so it is new), and that a
// simple one is the file's name and the suffix.
#include <dirent.h>
#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "backup.h"

namespace {

// Removed at exit; /dev/shm keeps the many creations off the disk.
std::string directory;

void remove_directory() {
    if (DIR *d = opendir(directory.c_str())) {
        while (struct dirent *e = readdir(d)) {
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) {
                unlink((directory + "/" + e->d_name).c_str());
            }
        }
        closedir(d);
    }
    rmdir(directory.c_str());
}

void make_directory() {
    char pattern[] = "/dev/shm/vardel-backup-XXXXXX";
    char fallback[] = "/tmp/vardel-backup-XXXXXX";
    const char *made = mkdtemp(pattern);
    if (!made) {
        made = mkdtemp(fallback);
    }
    FUZZ_CHECK(made != nullptr);
    directory = made;
    atexit(remove_directory);
}

bool usable_entry(const std::string &name) {
    return !name.empty() && name.size() < 200 && name.find('/') == std::string::npos &&
           name != "." && name != "..";
}

// The number N of "file.~N~", or "" when name is not a numbered backup of file.
std::string backup_number(const std::string &name, const std::string &file) {
    std::string head = file + ".~";
    if (name.size() < head.size() + 2 || name.compare(0, head.size(), head) != 0 ||
        name.back() != '~') {
        return "";
    }
    std::string digits = name.substr(head.size(), name.size() - head.size() - 1);
    if (digits.empty() || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != digits.npos) {
        return "";
    }
    return digits;
}

bool number_below(const std::string &a, const std::string &b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

const char *const suffixes[] = {"~", ".orig", "", "~~"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (directory.empty()) {
        make_directory();
    }
    if (size < 1) {
        return 0;
    }
    static const backup_type types[] = {simple_backups, numbered_backups,
                                        existing_numbered_backups};
    backup_type type = types[data[0] % 3];
    backup_suffix = suffixes[data[0] / 3 % 4];

    std::vector<std::string> names;
    std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    for (size_t start = 0; start <= rest.size() && names.size() < 32;) {
        size_t end = rest.find('\0', start);
        if (end == std::string::npos) {
            end = rest.size();
        }
        names.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    std::string file = names[0];
    if (!usable_entry(file)) {
        return 0;
    }
    std::string highest;
    std::vector<std::string> made;
    for (size_t i = 1; i < names.size(); i++) {
        if (!usable_entry(names[i])) {
            continue;
        }
        int fd = open((directory + "/" + names[i]).c_str(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0) {
            continue;
        }
        close(fd);
        made.push_back(names[i]);
        std::string number = backup_number(names[i], file);
        if (!number.empty() && number_below(highest, number)) {
            highest = number;
        }
    }

    std::string path = directory + "/" + file;
    char *name = backup_file_name(path.c_str(), type);
    std::string result = name;
    free(name);
    FUZZ_CHECK(result.compare(0, directory.size() + 1, directory + "/") == 0);
    std::string base = result.substr(directory.size() + 1);
    bool numbered =
        type == numbered_backups || (type == existing_numbered_backups && !highest.empty());
    if (numbered) {
        std::string number = backup_number(base, file);
        FUZZ_CHECK(!number.empty());
        FUZZ_CHECK(number_below(highest, number));
    } else {
        FUZZ_CHECK(base == file + backup_suffix);
    }
    for (const std::string &entry : made) {
        unlink((directory + "/" + entry).c_str());
    }
    return 0;
}
