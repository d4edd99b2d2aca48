// SPDX-License-Identifier: MIT
// The configuration reader and the plug-in registry on arbitrary configuration text, with
// one of the host's fault drills armed, then the questions a server asks of the registry.
// Input: a byte choosing the drill (none, allocation, parameter lookup), a byte giving how
// many calls succeed before it fires, then the file's text, where "%/" stands for a
// private directory of plug-ins: the built ones, copies of one cut short, and junk.
// Only those plug-ins and their known initialisation functions can be loaded, so that
// no input can run an arbitrary function of some library; libraries are never closed.
#include "config_reader.h"
#include "fault.h"
#include "plugin.h"

#include <ltdl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

extern "C" lt_dlhandle __real_lt_dlopen(const char *filename);
extern "C" void *__real_lt_dlsym(lt_dlhandle handle, const char *name);

namespace {

std::string plugin_dir;

constexpr const char *init_functions[] = {"prepost_init",          "extop_init",
                                          "failinit_init",         "full_init",
                                          "sample_bind_note_init", "sample_echo_init"};

void remove_plugin_dir() {
    std::error_code ignored;
    fs::remove_all(plugin_dir, ignored);
}

void make_plugin_dir() {
    char pattern[] = "/tmp/vardel-slapi-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::abort();
    }
    plugin_dir = pattern;
    std::atexit(remove_plugin_dir);
    const fs::path dir = plugin_dir;
    fs::copy_file(FUZZ_PLUGIN, dir / "fuzz.so");
    fs::copy_file(SAMPLE_PLUGIN, dir / "sample.so");
    for (const char *name : {"extop.so", "failinit.so", "noinit.so", "full.so"}) {
        fs::copy_file(fs::path(TEST_PLUGIN_DIR) / name, dir / name);
    }
    std::ifstream whole(FUZZ_PLUGIN, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    for (int percent : {5, 20, 40, 60, 80, 95}) {
        std::ofstream(dir / ("cut" + std::to_string(percent) + ".so"), std::ios::binary)
            << bytes.substr(0, bytes.size() * percent / 100);
    }
    std::ofstream(dir / "junk.so") << "not a plug-in\n";
}

// The text with every "%/" replaced by the private directory and a slash.
std::string expand(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '/') {
            out += plugin_dir;
            out += '/';
            i++;
        } else {
            out += text[i];
        }
    }
    return out;
}

void ask_the_registry(Backend *be) {
    BerVarray values = nullptr;
    slapi_int_plugin_unparse(be, &values);
    ber_bvarray_free(values);

    Slapi_PBlock *pb = slapi_pblock_new();
    for (int code : {SLAPI_PLUGIN_PRE_BIND_FN, SLAPI_PLUGIN_PRE_ABANDON_FN,
                     SLAPI_PLUGIN_POST_BIND_FN, SLAPI_PLUGIN_POST_LAST_FN}) {
        (void)slapi_int_call_plugins(be, code, pb);
    }
    slapi_pblock_destroy(pb);

    for (int i = 0;; i++) {
        struct berval *oid = slapi_int_get_supported_extop(i);
        if (!oid) {
            break;
        }
        SLAPI_FUNC handler = nullptr;
        (void)slapi_int_get_extop_plugin(oid, &handler);
    }
    char unknown[] = "1.2.3";
    struct berval unknown_oid = {sizeof unknown - 1, unknown};
    SLAPI_FUNC handler = nullptr;
    (void)slapi_int_get_extop_plugin(&unknown_oid, &handler);

    for (Slapi_PBlock *block = be->first_block; block;) {
        slapi_int_unregister_extop(be, &pGExtendedOps, block);
        Slapi_PBlock *next = nullptr;
        if (slapi_pblock_get(block, SLAPI_PLUGIN_NEXT_BLOCK, &next) != 0) {
            break;
        }
        block = next;
    }
}

// The registry loads a library through a descriptor open on it; the file's own name then.
std::string file_name_behind(const char *filename) {
    constexpr std::string_view descriptors = "/proc/self/fd/";
    if (std::string_view(filename).substr(0, descriptors.size()) == descriptors) {
        std::error_code error;
        fs::path target = fs::read_symlink(filename, error);
        if (!error) {
            return target.string();
        }
    }
    return filename;
}

bool in_plugin_dir(std::string_view name) {
    std::string prefix = plugin_dir + "/";
    return name.substr(0, prefix.size()) == prefix && name.find("/..") == std::string_view::npos;
}

// The registry keeps a descriptor open for every library that stays loaded, so that its
// number goes on naming that file. Here libraries are loaded by their own names and never
// closed, so those descriptors name nothing and go after each input, or they would pile up.
void close_plugin_descriptors() {
    std::vector<int> open_on_plugins;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        fs::path target = fs::read_symlink(entry.path(), unreadable);
        if (!unreadable && in_plugin_dir(target.string())) {
            open_on_plugins.push_back(std::atoi(entry.path().filename().c_str()));
        }
    }
    for (int fd : open_on_plugins) {
        close(fd);
    }
}

} // namespace

// Only files of the private directory, named without "..", and loaded by their own names:
// libltdl then answers one handle per file, not one per descriptor.
extern "C" lt_dlhandle __wrap_lt_dlopen(const char *filename) {
    std::string name = file_name_behind(filename);
    if (!in_plugin_dir(name)) {
        lt_dlseterror(LT_ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return __real_lt_dlopen(name.c_str());
}

extern "C" void *__wrap_lt_dlsym(lt_dlhandle handle, const char *name) {
    for (const char *known : init_functions) {
        if (std::strcmp(name, known) == 0) {
            return __real_lt_dlsym(handle, name);
        }
    }
    lt_dlseterror(LT_ERROR_SYMBOL_NOT_FOUND);
    return nullptr;
}

// The fuzzer keeps reading the coverage counters of every instrumented library it saw
// loaded, so none may be unmapped: closing is counted but does nothing.
extern "C" int __wrap_lt_dlclose(lt_dlhandle) {
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    make_plugin_dir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) {
        return 0;
    }
    host_fault_clear();
    if (int site = data[0] % 3; site != 0) {
        host_fault_arm(site == 1 ? HOST_FAULT_ALLOC : HOST_FAULT_PBLOCK_GET, data[1]);
    }
    std::string text = expand({reinterpret_cast<const char *>(data + 2), size - 2});
    FILE *in = fmemopen(text.data(), text.size(), "r");
    if (!in) {
        host_fault_clear();
        return 0;
    }
    Backend be;
    host_backend_init(&be, "fuzz.conf");
    (void)read_plugin_config(in, "fuzz.conf", &be);
    std::fclose(in);
    ask_the_registry(&be);
    // The host's own clean-up is not under test: a drill must not make it leak.
    host_fault_clear();
    free_extended_ops();
    host_backend_release(&be);
    close_plugin_descriptors();
    return 0;
}
