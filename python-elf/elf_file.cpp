// SPDX-License-Identifier: MIT
#include "elf_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *message_no_section_data = "error getting section data";
constexpr const char *message_bad_entry_size = "invalid section entry size";

} // namespace

scan_input::~scan_input() {
    if (elf != nullptr) {
        elf_end(elf);
    }
    if (fd >= 0) {
        close(fd);
    }
}

scan_result scan_open(const char *path, scan_input &input) {
    // Non-blocking, so that a FIFO or a terminal cannot hold the open; the
    // flag changes nothing for the regular files that are read.
    int fd;
    // Not support/'s retry_after_signal: this folder builds alone as a wheel (pyproject.toml).
    do {
        fd = open(path, O_RDONLY | O_CLOEXEC | O_LARGEFILE | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return scan_os_error(errno);
    }
    return scan_start(fd, input);
}

scan_result scan_start(int fd, scan_input &input) {
    input.fd = fd;
    input.elf = elf_begin(fd, ELF_C_READ, nullptr);
    // Every special file has size 0, of which libelf reads nothing, so it
    // is never taken for an ELF file or an archive; only a file libelf did
    // not recognise needs its type checked (sparing the common case a call).
    if (input.elf != nullptr && elf_kind(input.elf) != ELF_K_NONE) {
        return scan_ok();
    }
    struct stat status;
    if (fstat(fd, &status) != 0) {
        return scan_os_error(errno);
    }
    if (!S_ISREG(status.st_mode) && input.elf != nullptr) {
        elf_end(input.elf);
        input.elf = nullptr;
    }
    return scan_ok();
}

size_t scan_names_section(Elf *elf) {
    size_t index = 0;
    if (elf_getshdrstrndx(elf, &index) != 0) {
        return 0;
    }
    return index;
}

const char *scan_string(Elf *elf, size_t section, uint64_t offset) {
    if (section == 0) {
        return nullptr;
    }
    return elf_strptr(elf, section, offset);
}

scan_result scan_section_data(Elf_Scn *section, Elf_Data *&data) {
    elf_errno(); // reading it clears it, so only a failure of this call is seen
    data = elf_getdata(section, nullptr);
    if (data == nullptr && elf_errno() != 0) {
        return scan_failure(message_no_section_data);
    }
    if (data != nullptr && (data->d_buf == nullptr || data->d_size == 0)) {
        data = nullptr;
    }
    return scan_ok();
}

scan_result scan_section_entries(Elf_Scn *section, const GElf_Shdr &header, Elf_Data *&data,
                                 uint64_t &count) {
    count = 0;
    scan_result read = scan_section_data(section, data);
    if (scan_failed(read) || data == nullptr) {
        return read;
    }
    if (header.sh_entsize == 0) {
        return scan_failure(message_bad_entry_size);
    }
    count = header.sh_size / header.sh_entsize;
    return scan_ok();
}
