// SPDX-License-Identifier: MIT
// The pre-load check of shared objects.
#include "module_check.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "retry.h"

namespace {

using elf_header = ElfW(Ehdr);
using program_header = ElfW(Phdr);

// These constants follow the target of the build, not the running kernel: a 32-bit build on a
// 64-bit system accepts 32-bit modules, the ones its own process can load.
constexpr unsigned char native_class = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char native_byte_order =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

#if defined(__x86_64__)
constexpr unsigned native_machine = EM_X86_64;
#elif defined(__i386__)
constexpr unsigned native_machine = EM_386;
#elif defined(__aarch64__)
constexpr unsigned native_machine = EM_AARCH64;
#elif defined(__arm__)
constexpr unsigned native_machine = EM_ARM;
#elif defined(__riscv)
constexpr unsigned native_machine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr unsigned native_machine = EM_PPC64;
#elif defined(__s390x__)
constexpr unsigned native_machine = EM_S390;
#else
#error "the ELF machine code of this architecture is not known here"
#endif

constexpr module_check passed{module_fault::none, 0};

module_check failed(module_fault fault) {
    return module_check{fault, 0};
}

// True when [offset, offset + size) lies inside a file of file_size bytes.
bool inside_file(std::uint64_t offset, std::uint64_t size, std::uint64_t file_size) {
    // The size is compared with what is left after the offset, because offset + size could wrap
    // around. With a file of 100 bytes and offset 90, a size of 10 passes and 11 does not; the
    // first comparison keeps the subtraction from going below zero.
    return offset <= file_size && size <= file_size - offset;
}

// Joins the read callback to its context and keeps the errno of a failed read, from which
// read_failure later picks the fault.
struct reader {
    module_read_function read;
    void *context;
    int error = 0;

    [[nodiscard]] bool get(std::uint64_t offset, void *buffer, std::size_t size) {
        // A callback may return false without touching errno, as read_memory does. An older value
        // left there would turn a truncated file into an unreadable one.
        errno = 0;
        if (read(context, offset, buffer, size)) {
            return true;
        }
        error = errno;
        return false;
    }
};

// An error of 0 means that the data ended early. That can happen even after the ranges were
// checked, when the file shrinks between the fstat and the read.
module_check read_failure(const reader &in) {
    return in.error ? module_check{module_fault::unreadable, in.error}
                    : failed(module_fault::truncated);
}

// Class and byte order come first, since the later fields have their meaning only in this
// machine's layout.
module_check check_header(const elf_header &header) {
    const unsigned char *ident = header.e_ident;
    if (ident[EI_CLASS] != native_class) {
        return failed(module_fault::wrong_class);
    }
    if (ident[EI_DATA] != native_byte_order) {
        return failed(module_fault::wrong_byte_order);
    }
    if (ident[EI_VERSION] != EV_CURRENT || header.e_version != EV_CURRENT) {
        return failed(module_fault::wrong_version);
    }
    if (header.e_type != ET_DYN) {
        return failed(module_fault::not_shared_object);
    }
    if (header.e_machine != native_machine) {
        return failed(module_fault::wrong_machine);
    }
    // check_segments steps through the table by sizeof(program_header), so entries of another size
    // would be read at the wrong places.
    if (header.e_phentsize != sizeof(program_header) || header.e_phnum == 0) {
        return failed(module_fault::bad_program_headers);
    }
    return passed;
}

// A segment the loader would map or read: its file bytes must be there, and a
// loadable one must be mappable at all.
module_check check_segment(const program_header &segment, std::uint64_t file_size) {
    if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) {
        return passed;
    }
    if (!inside_file(segment.p_offset, segment.p_filesz, file_size)) {
        return failed(module_fault::truncated);
    }
    if (segment.p_filesz > segment.p_memsz) {
        return failed(module_fault::bad_segment);
    }
    // Pages can be mapped only when address and file offset agree modulo the alignment. With align
    // 0x1000, vaddr 0x2010 and offset 0x1010 differ by 0x1000 and pass; vaddr 0x2020 leaves 0x10
    // and fails. An address below the offset wraps, which does not disturb the low bits that the
    // mask keeps.
    std::uint64_t align = segment.p_align;
    if (segment.p_type == PT_LOAD && align > 1 && (align & (align - 1)) == 0 &&
        ((segment.p_vaddr - segment.p_offset) & (align - 1)) != 0) {
        return failed(module_fault::bad_segment);
    }
    return passed;
}

// True when the dynamic segment's memory lies inside the loadable segment `load`:
// the loader reads the dynamic entries from the mapped image.
bool holds(const program_header &load, const program_header &dynamic) {
    // Again no sum that could wrap. For a load segment at 0x1000 of 0x500 bytes, a dynamic segment
    // of 0x100 bytes may start at 0x1400 at the latest: 0x400 <= 0x500 - 0x100.
    return dynamic.p_vaddr >= load.p_vaddr && dynamic.p_memsz <= load.p_memsz &&
           dynamic.p_vaddr - load.p_vaddr <= load.p_memsz - dynamic.p_memsz;
}

// The program header table, `count` entries read from the file: every segment passes
// check_segment, and the dynamic segment lies inside a loadable one.
module_check check_segments(const unsigned char *table, unsigned count, std::uint64_t file_size) {
    // Entries are copied out because the table is a plain byte buffer, which need not be aligned
    // for a program_header at the offset the file names.
    auto segment_at = [table](unsigned index) {
        program_header segment;
        std::memcpy(&segment, table + std::size_t{index} * sizeof segment, sizeof segment);
        return segment;
    };
    bool has_load = false;
    bool has_dynamic = false;
    program_header dynamic{};
    for (unsigned i = 0; i < count; i++) {
        program_header segment = segment_at(i);
        if (module_check check = check_segment(segment, file_size);
            check.fault != module_fault::none) {
            return check;
        }
        has_load = has_load || segment.p_type == PT_LOAD;
        // The first dynamic segment is the one compared with the loadable segments; a later one
        // goes through check_segment only.
        if (segment.p_type == PT_DYNAMIC && !has_dynamic) {
            has_dynamic = true;
            dynamic = segment;
        }
    }
    if (!has_load) {
        return failed(module_fault::no_loadable_segment);
    }
    if (!has_dynamic) {
        return failed(module_fault::no_dynamic_segment);
    }
    // A second pass is needed because the dynamic entry may stand in the table before the loadable
    // segment that holds it.
    for (unsigned i = 0; i < count; i++) {
        program_header segment = segment_at(i);
        if (segment.p_type == PT_LOAD && holds(segment, dynamic)) {
            return passed;
        }
    }
    return failed(module_fault::bad_segment);
}

// The ELF header and, in every module a linker writes, the program header table lie in the
// file's first block, so one read usually gets both.
constexpr std::size_t first_block = 4096;

struct memory_image {
    const unsigned char *data;
    std::size_t size;
};

bool read_memory(void *context, std::uint64_t offset, void *buffer, std::size_t size) {
    const auto *image = static_cast<const memory_image *>(context);
    if (!inside_file(offset, size, image->size)) {
        return false;
    }
    if (size == 0) {
        return true; // the data of an empty image may be null
    }
    std::memcpy(buffer, image->data + offset, size);
    return true;
}

// Loops because pread may return fewer bytes than asked for. It takes its offset as an argument,
// so the file position of the descriptor does not move.
bool read_descriptor(void *context, std::uint64_t offset, void *buffer, std::size_t size) {
    int fd = *static_cast<const int *>(context);
    auto *out = static_cast<unsigned char *>(buffer);
    while (size > 0) {
        ssize_t got = retry_after_signal(-1, pread, fd, out, size, static_cast<off_t>(offset));
        if (got <= 0) {
            return false; // errno is 0 at the end of the file
        }
        out += got;
        offset += got;
        size -= got;
    }
    return true;
}

} // namespace

// Works from the outside in and returns the first fault found: magic, header, place of the table,
// then segments. Each step uses only values that the earlier ones have checked.
module_check module_check_image(std::uint64_t file_size, module_read_function read, void *context) {
    reader in{read, context};
    unsigned char start[first_block];
    // Asking for a whole block of a shorter file would make the read fail, so the request is cut
    // to the file size.
    std::size_t present = file_size < first_block ? file_size : first_block;
    if (!in.get(0, start, present)) {
        return read_failure(in);
    }
    // Only the magic bytes that are present are compared. Ten bytes that begin with the magic are
    // truncated, a short text is not ELF, and an empty file compares no bytes and so counts as
    // truncated.
    if (present < sizeof(elf_header)) {
        // A file that stops inside a header that began as ELF is a cut module.
        std::size_t magic = present < SELFMAG ? present : SELFMAG;
        return std::memcmp(start, ELFMAG, magic) == 0 ? failed(module_fault::truncated)
                                                      : failed(module_fault::not_elf);
    }
    elf_header header;
    std::memcpy(&header, start, sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return failed(module_fault::not_elf);
    }
    if (module_check check = check_header(header); check.fault != module_fault::none) {
        return check;
    }
    // e_phnum has 16 bits, so the product cannot overflow and the allocation below stays under 4
    // MiB: 65535 entries of 56 bytes in the 64-bit format.
    std::uint64_t table_size = std::uint64_t{header.e_phnum} * sizeof(program_header);
    if (!inside_file(header.e_phoff, table_size, file_size)) {
        return failed(module_fault::truncated);
    }
    // The sum cannot wrap once inside_file has passed. A 64-bit table of 11 entries at offset 64
    // ends at 680, well within the block already read.
    if (header.e_phoff + table_size <= present) {
        return check_segments(start + header.e_phoff, header.e_phnum, file_size);
    }

    auto *table = static_cast<unsigned char *>(std::malloc(table_size));
    if (!table) {
        return module_check{module_fault::unreadable, ENOMEM};
    }
    module_check check = in.get(header.e_phoff, table, table_size)
                             ? check_segments(table, header.e_phnum, file_size)
                             : read_failure(in);
    std::free(table);
    return check;
}

module_check module_check_bytes(const unsigned char *data, std::size_t size) {
    memory_image image{data, size};
    return module_check_image(size, read_memory, &image);
}

module_check module_file_open(const char *path, module_file *file) {
    *file = module_file{-1, false, ""};
    // O_NOCTTY keeps a terminal opened by mistake from becoming the controlling one, and O_CLOEXEC
    // keeps the descriptor out of programs started later.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return module_check{module_fault::unreadable, errno};
    }
    // fstat asks about the open descriptor, not the path, so type and size belong to the file that
    // is read afterwards even if the path is replaced meanwhile.
    struct stat status;
    module_check check;
    if (fstat(fd, &status) != 0) {
        check = module_check{module_fault::unreadable, errno};
    } else if (!S_ISREG(status.st_mode)) {
        check = failed(module_fault::not_regular);
    } else {
        check =
            module_check_image(static_cast<std::uint64_t>(status.st_size), read_descriptor, &fd);
    }
    if (check.fault != module_fault::none) {
        close(fd);
        return check;
    }
    file->fd = fd;
    // The longest name, with descriptor 2147483647, has 24 characters and fits the 32 bytes with
    // its terminator.
    std::snprintf(file->load_name, sizeof file->load_name, "/proc/self/fd/%d", fd);
    return passed;
}

namespace {

// A nonzero result ends the walk of dl_iterate_phdr and becomes its return value, which
// object_named tests.
int find_object_named(struct dl_phdr_info *info, std::size_t, void *name) {
    return info->dlpi_name && std::strcmp(info->dlpi_name, static_cast<const char *>(name)) == 0;
}

// True when a loaded object was loaded under `name`.
bool object_named(const char *name) {
    return dl_iterate_phdr(find_object_named, const_cast<char *>(name)) != 0;
}

} // namespace

// The walk shows one name for each object. If the load name is not among them after a successful
// load, an older object answered under its own name, and the flag records what a later walk could
// not show.
void module_file_loaded(module_file *file) {
    if (file->fd >= 0 && !object_named(file->load_name)) {
        file->name_shared = true;
    }
}

void module_file_release(module_file *file) {
    if (file->fd < 0) {
        return;
    }
    // Still known to the loader: an object loaded under the name that cannot be unloaded
    // or that its library keeps resident, or one loaded before that was given the name.
    if (!file->name_shared && !object_named(file->load_name)) {
        close(file->fd);
    }
    // Cleared even when the descriptor stays open, so a second release does nothing and
    // loaded_name_at falls back to comparing text.
    file->fd = -1;
}

namespace {

// Length of the load name at `p` that names `file`: its own, or that of an object the loader
// had loaded before from the same file (the loader answers a second load of a file with that
// object, and names it so in its messages). 0 when `p` names neither.
std::size_t loaded_name_at(const char *p, const module_file &file) {
    static const char prefix[] = "/proc/self/fd/";
    constexpr std::size_t prefix_length = sizeof prefix - 1;
    if (std::strncmp(p, prefix, prefix_length) != 0 ||
        !std::isdigit(static_cast<unsigned char>(p[prefix_length]))) {
        return 0;
    }
    // The whole number is taken before comparing; otherwise a load name ending in 1 would match
    // the start of one ending in 12.
    std::size_t length = prefix_length;
    while (std::isdigit(static_cast<unsigned char>(p[length]))) {
        length++;
    }
    // The text comparison needs no descriptor, so messages can still be rewritten after the
    // release.
    if (length == std::strlen(file.load_name) && std::strncmp(p, file.load_name, length) == 0) {
        return length;
    }
    char name[32];
    struct stat other, ours;
    if (file.fd < 0 || length >= sizeof name || fstat(file.fd, &ours) != 0) {
        return 0;
    }
    std::memcpy(name, p, length);
    name[length] = '\0';
    // Another number counts as the same file when device and inode agree, since stat follows the
    // link in /proc to the open file. A number that is no longer open makes stat fail and is left
    // as it stands.
    bool same =
        stat(name, &other) == 0 && other.st_dev == ours.st_dev && other.st_ino == ours.st_ino;
    return same ? length : 0;
}

} // namespace

const char *module_file_message(const module_file &file, const char *text, const char *path,
                                char *buffer, std::size_t size) {
    std::size_t path_length = std::strlen(path);
    std::size_t used = 0;
    // Keeps one byte free for the terminator: with size 8 and 5 bytes used, 2 more fit. As used
    // never exceeds size - 1, room cannot wrap, and once the buffer is full further parts add
    // nothing. The buffer must not overlap the text or the path.
    auto append = [&](const char *part, std::size_t length) {
        std::size_t room = size - 1 - used;
        length = length < room ? length : room;
        std::memcpy(buffer + used, part, length);
        used += length;
    };
    // Tries a load name at each position, so several mentions in one message are all replaced; a
    // byte that starts none is copied alone.
    for (const char *p = text; *p;) {
        if (std::size_t name_length = loaded_name_at(p, file)) {
            append(path, path_length);
            p += name_length;
        } else {
            append(p, 1);
            p++;
        }
    }
    buffer[used] = '\0';
    return buffer;
}

const char *module_fault_text(const module_check &check) {
    switch (check.fault) {
    case module_fault::none:
        return "no fault";
    case module_fault::unreadable:
        // The text belongs to the C library and a later strerror call may overwrite it, so it
        // should be used or copied before then.
        return std::strerror(check.error);
    case module_fault::not_regular:
        return "not a regular file";
    case module_fault::not_elf:
        return "not an ELF file";
    case module_fault::truncated:
        return "file is truncated";
    case module_fault::wrong_class:
        return native_class == ELFCLASS64 ? "not a 64-bit object" : "not a 32-bit object";
    case module_fault::wrong_byte_order:
        return "byte order of another machine";
    case module_fault::wrong_version:
        return "unknown ELF version";
    case module_fault::not_shared_object:
        return "not a shared object";
    case module_fault::wrong_machine:
        return "built for another architecture";
    case module_fault::bad_program_headers:
        return "invalid program headers";
    case module_fault::bad_segment:
        return "invalid segment";
    case module_fault::no_loadable_segment:
        return "no loadable segments";
    case module_fault::no_dynamic_segment:
        return "no dynamic segment";
    }
    return "unknown fault";
}
