// SPDX-License-Identifier: MIT
// The pre-load check, on a real shared object of this machine (the C library),
// cut short, altered field by field, and on files that are no modules at all.
#include "module_check.h"

#include "fixtures.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector and no error, so callers have to look at the
// size.
bytes read_whole(const char *path) {
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// dladdr maps the address of a C library function to the path of the object that holds it, so no
// path depends on the distribution.
std::string c_library_path() {
    Dl_info info{};
    EXPECT_NE(dladdr(reinterpret_cast<void *>(&strlen), &info), 0);
    return info.dli_fname;
}

module_fault fault_of(const bytes &image) {
    return module_check_bytes(image.data(), image.size()).fault;
}

// The reference points into the vector's own storage: writing through it alters the image, and
// resizing the vector would leave it dangling.
ElfW(Ehdr) & header_of(bytes &image) {
    return *reinterpret_cast<ElfW(Ehdr) *>(image.data());
}

// The table is looked up through e_phoff on each call, so after a change to that field the result
// is a different place in the image.
ElfW(Phdr) * segments_of(bytes &image) {
    return reinterpret_cast<ElfW(Phdr) *>(image.data() + header_of(image).e_phoff);
}

// The segments of one type, so a case can alter each of them.
std::vector<ElfW(Phdr) *> segments(bytes &image, unsigned type) {
    std::vector<ElfW(Phdr) *> found;
    for (unsigned i = 0; i < header_of(image).e_phnum; i++) {
        if (segments_of(image)[i].p_type == type) {
            found.push_back(&segments_of(image)[i]);
        }
    }
    return found;
}

class ModuleCheck : public testing::Test {
  protected:
    // Members are initialised in the order of declaration, so path must stay ahead of library,
    // which reads from it.
    std::string path = c_library_path();
    bytes library = read_whole(path.c_str());
};

TEST_F(ModuleCheck, real_library_passes) {
    ASSERT_GT(library.size(), 4096u);
    EXPECT_EQ(fault_of(library), module_fault::none);
}

// Cut anywhere before the end of its header table or of a segment the loader
// reads, the file is truncated; cut after them (symbols, section headers) it loads.
TEST_F(ModuleCheck, every_cut_before_the_last_needed_byte_is_truncated) {
    bytes image = library;
    const ElfW(Ehdr) &header = header_of(image);
    // Starts as the end of the program header table and is raised below to the furthest end of a
    // load or dynamic segment.
    std::uint64_t needed = header.e_phoff + header.e_phnum * sizeof(ElfW(Phdr));
    // These cuts fall before the magic, inside it, right after it, after the 16 identification
    // bytes, one byte short of the header, and after a header whose table is gone.
    std::vector<std::size_t> cuts = {0, 1, 3, 4, 16, sizeof(ElfW(Ehdr)) - 1, sizeof(ElfW(Ehdr))};
    for (unsigned type : {PT_LOAD, PT_DYNAMIC}) {
        for (const ElfW(Phdr) * segment : segments(image, type)) {
            std::uint64_t end = segment->p_offset + segment->p_filesz;
            needed = std::max(needed, end);
            // Both sides of the boundary are tried. A cut exactly at the end of one segment is
            // still truncated if another segment or the table reaches further.
            cuts.insert(cuts.end(), {end - 1, end});
        }
    }
    for (int percent = 1; percent < 100; percent++) {
        // Multiplying before dividing keeps the steps even: 50 percent of 2001 bytes is 100050 /
        // 100 = 1000.
        cuts.push_back(library.size() * percent / 100);
    }
    for (std::size_t cut : cuts) {
        bytes cut_image(library.begin(), library.begin() + cut);
        // A cut keeps the bytes 0 to cut - 1, so a cut equal to needed still holds everything and
        // must pass.
        module_fault expected = cut < needed ? module_fault::truncated : module_fault::none;
        EXPECT_EQ(fault_of(cut_image), expected) << "cut at " << cut << " of " << library.size();
    }
}

struct alteration_case {
    const char *name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*alter)(bytes &image);
    module_fault fault;
};

// Each row spoils one aspect of a valid library, so the fault found can be put down to that
// change. The class and byte order bytes hold 1 or 2, and an exclusive or with 3 swaps these two,
// giving the valid but foreign value on whichever machine runs the test. Changes by exclusive or,
// decrement or offset likewise start from the values of the real library.
const alteration_case alteration_cases[] = {
    {"magic", [](bytes &i) { i[1] = 'e'; }, module_fault::not_elf},
    {"class", [](bytes &i) { i[EI_CLASS] ^= 3; }, module_fault::wrong_class},
    {"byte order", [](bytes &i) { i[EI_DATA] ^= 3; }, module_fault::wrong_byte_order},
    {"ident version", [](bytes &i) { i[EI_VERSION] = 2; }, module_fault::wrong_version},
    {"header version", [](bytes &i) { header_of(i).e_version = 0; }, module_fault::wrong_version},
    {"executable", [](bytes &i) { header_of(i).e_type = ET_EXEC; },
     module_fault::not_shared_object},
    {"relocatable", [](bytes &i) { header_of(i).e_type = ET_REL; },
     module_fault::not_shared_object},
    {"machine", [](bytes &i) { header_of(i).e_machine ^= 0x40; }, module_fault::wrong_machine},
    {"entry size", [](bytes &i) { header_of(i).e_phentsize--; }, module_fault::bad_program_headers},
    {"no program headers", [](bytes &i) { header_of(i).e_phnum = 0; },
     module_fault::bad_program_headers},
    {"table beyond the first block",
     [](bytes &i) {
         const ElfW(Ehdr) &h = header_of(i);
         // The copy has to come before the new e_phoff is stored: h refers to the same header, so
         // afterwards h.e_phoff would already name the destination.
         std::memmove(&i[0x2000], &i[h.e_phoff], h.e_phnum * sizeof(ElfW(Phdr)));
         header_of(i).e_phoff = 0x2000;
     },
     module_fault::none},
    {"table past the end", [](bytes &i) { header_of(i).e_phoff = i.size() - 8; },
     module_fault::truncated},
    {"table offset wraps", [](bytes &i) { header_of(i).e_phoff = ~ElfW(Off){0} - 8; },
     module_fault::truncated},
    {"segment offset wraps",
     [](bytes &i) {
         ElfW(Phdr) *load = segments(i, PT_LOAD).back();
         // The offset is the largest value less 8. Adding a file size of 16 would wrap round to 7,
         // which looks well inside the file, so a plain comparison of the sum would miss it.
         load->p_offset = ~ElfW(Off){0} - 8;
     },
     module_fault::truncated},
    {"dynamic data past the end", [](bytes &i) { segments(i, PT_DYNAMIC)[0]->p_filesz = i.size(); },
     module_fault::truncated},
    {"more on file than in memory",
     [](bytes &i) {
         ElfW(Phdr) *load = segments(i, PT_LOAD)[0];
         // Only the memory size changes. The range in the file stays valid, so the fault is a bad
         // segment and not a truncated file.
         load->p_memsz = load->p_filesz - 1;
     },
     module_fault::bad_segment},
    {"misaligned load", [](bytes &i) { segments(i, PT_LOAD)[0]->p_vaddr += 1; },
     module_fault::bad_segment},
    {"dynamic outside every load",
     [](bytes &i) { segments(i, PT_DYNAMIC)[0]->p_vaddr = ~ElfW(Addr){0} - 64; },
     module_fault::bad_segment},
    {"no loads",
     [](bytes &i) {
         // The pointers are collected before the loop, so changing the types does not disturb it.
         // The dynamic segment now lies in no load either, yet the missing loads are what must be
         // reported.
         for (ElfW(Phdr) * load : segments(i, PT_LOAD)) {
             load->p_type = PT_NOTE;
         }
     },
     module_fault::no_loadable_segment},
    {"no dynamic", [](bytes &i) { segments(i, PT_DYNAMIC)[0]->p_type = PT_NULL; },
     module_fault::no_dynamic_segment},
};

TEST_F(ModuleCheck, altered_fields) {
    for (const alteration_case &c : alteration_cases) {
        // A fresh copy for each case keeps the alterations from adding up.
        bytes image = library;
        c.alter(image);
        EXPECT_EQ(fault_of(image), c.fault) << c.name;
    }
}

TEST(ModuleFaultText, reasons_read_as_message_tails) {
    EXPECT_STREQ(module_fault_text({module_fault::truncated, 0}), "file is truncated");
    EXPECT_STREQ(module_fault_text({module_fault::not_elf, 0}), "not an ELF file");
    // Only for unreadable does the second member matter here: it is the error number whose system
    // text is returned.
    EXPECT_STREQ(module_fault_text({module_fault::unreadable, EIO}), strerror(EIO));
}

class ModuleFile : public temporary_directory {
  protected:
    std::string c_library = c_library_path();

    std::string write(const char *name, const std::string &content) {
        std::string file = root + "/" + name;
        // The stream is a temporary, destroyed at the end of this statement, so the content is
        // flushed and the file closed before its path is handed out.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    // The check of the file at `file`, which leaves nothing open on failure.
    module_check check(const std::string &file) {
        module_file opened{7, true, "stale"};
        module_check result = module_file_open(file.c_str(), &opened);
        if (result.fault != module_fault::none) {
            EXPECT_EQ(opened.fd, -1) << file;
            EXPECT_STREQ(opened.load_name, "") << file;
        }
        module_file_release(&opened);
        return result;
    }
};

bool is_open(int fd) {
    return fcntl(fd, F_GETFD) != -1;
}

struct content_case {
    // Serves both as the file name and as the label of a failed expectation.
    const char *name;
    const char *content;
    module_fault fault;
};

// The split literal is needed because E is a hexadecimal digit and would be read as part of the \x
// escape. Three correct magic bytes count as a cut file, while four wrong ones are no ELF file.
const content_case content_cases[] = {
    {"empty.so", "", module_fault::truncated},
    {"cut.so",
     "\x7f"
     "EL",
     module_fault::truncated},
    {"text.so", "junk", module_fault::not_elf},
};

TEST_F(ModuleFile, files_that_are_no_modules) {
    for (const content_case &c : content_cases) {
        EXPECT_EQ(check(write(c.name, c.content)).fault, c.fault) << c.name;
    }
    EXPECT_EQ(check(root).fault, module_fault::not_regular);
    // A FIFO with no writer would block an open for reading, and the loader with it.
    std::string fifo = root + "/fifo.so";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(check(fifo).fault, module_fault::not_regular);
}

// What cannot be opened cannot be checked, so it is never handed to the loader.
TEST_F(ModuleFile, unopenable_files_are_unreadable) {
    for (const std::string &file : {root + "/missing.so", std::string(), root + "/f/x.so"}) {
        module_check result = check(file);
        EXPECT_EQ(result.fault, module_fault::unreadable) << file;
        EXPECT_EQ(result.error, ENOENT) << file;
    }
}

// The load name reaches the file that was checked, whatever is renamed over its name since.
TEST_F(ModuleFile, the_load_name_keeps_the_checked_file) {
    std::string module = root + "/m.so";
    bytes library = read_whole(c_library.c_str());
    std::ofstream(module, std::ios::binary)
        .write(reinterpret_cast<const char *>(library.data()), library.size());
    module_file file{-1, false, ""};
    ASSERT_EQ(module_file_open(module.c_str(), &file).fault, module_fault::none);
    struct stat checked, loaded;
    ASSERT_EQ(fstat(file.fd, &checked), 0);
    ASSERT_EQ(rename(write("junk.so", "junk").c_str(), module.c_str()), 0);
    EXPECT_EQ(file.load_name, "/proc/self/fd/" + std::to_string(file.fd));
    ASSERT_EQ(stat(file.load_name, &loaded), 0);
    EXPECT_EQ(loaded.st_ino, checked.st_ino);
    EXPECT_EQ(loaded.st_dev, checked.st_dev);
    int fd = file.fd;
    module_file_release(&file);
    EXPECT_EQ(file.fd, -1);
    EXPECT_FALSE(is_open(fd)) << "nothing was loaded under the name";
}

// The loader answers a name it knows with the object it loaded under it, whatever file the
// name reaches now: a name still known keeps its number out of use. The C library, loaded
// already, is answered for its own file under a new name, which it then bears.
TEST_F(ModuleFile, a_name_the_loader_knows_keeps_its_number) {
    module_file file{-1, false, ""};
    ASSERT_EQ(module_file_open(c_library.c_str(), &file).fault, module_fault::none);
    void *handle = dlopen(file.load_name, RTLD_LAZY);
    ASSERT_NE(handle, nullptr) << dlerror();
    EXPECT_EQ(handle, dlopen(c_library.c_str(), RTLD_LAZY | RTLD_NOLOAD));
    module_file_loaded(&file);
    EXPECT_TRUE(file.name_shared);
    int fd = file.fd;
    module_file_release(&file);
    EXPECT_EQ(file.fd, -1);
    EXPECT_TRUE(is_open(fd));
    dlclose(handle);
    dlclose(handle);
    close(fd);
}

struct message_case {
    const char *load_name;
    const char *text;
    std::size_t size;
    const char *message;
};

const message_case message_cases[] = {
    {"/proc/self/fd/5", "/proc/self/fd/5: undefined symbol: f", 100,
     "/m/a.so: undefined symbol: f"},
    {"/proc/self/fd/5", "'f': /proc/self/fd/5: undefined symbol: f", 100,
     "'f': /m/a.so: undefined symbol: f"},
    {"/proc/self/fd/5", "/proc/self/fd/51: x /proc/self/fd/5", 100, "/proc/self/fd/51: x /m/a.so"},
    {"/proc/self/fd/5", "libz.so: cannot open", 100, "libz.so: cannot open"},
    {"", "/proc/self/fd/5: x", 100, "/proc/self/fd/5: x"},
    {"/proc/self/fd/5", "/proc/self/fd/5: undefined", 12, "/m/a.so: un"},
    {"/proc/self/fd/5", "/proc/self/fd/5", 1, ""},
};

TEST(ModuleFileMessage, load_names_read_as_the_path) {
    for (const message_case &c : message_cases) {
        module_file file{5, false, ""};
        std::strcpy(file.load_name, c.load_name);
        char buffer[100];
        ASSERT_LE(c.size, sizeof buffer);
        EXPECT_STREQ(module_file_message(file, c.text, "/m/a.so", buffer, c.size), c.message)
            << c.text << " in " << c.size;
    }
}

// The loader answers a second load of a file with the object it loaded first, and names
// that object's load name in its messages: a name of the same file reads as the path, one
// of another file does not.
TEST(ModuleFileMessage, an_earlier_load_name_of_the_same_file_reads_as_the_path) {
    int first = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    int second = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    int other = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_GE(other, 0);
    module_file file{second, false, ""};
    std::snprintf(file.load_name, sizeof file.load_name, "/proc/self/fd/%d", second);
    std::string text = "/proc/self/fd/" + std::to_string(first) +
                       ": undefined symbol: f; /proc/self/fd/" + std::to_string(other);
    char buffer[100];
    EXPECT_EQ(
        std::string(module_file_message(file, text.c_str(), "/m/a.so", buffer, sizeof buffer)),
        "/m/a.so: undefined symbol: f; /proc/self/fd/" + std::to_string(other));
    close(first);
    close(second);
    close(other);
}

} // namespace
