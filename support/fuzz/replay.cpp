// SPDX-License-Identifier: MIT
// Runs committed fuzz inputs through a target without the fuzzer runtime:
// every file named, and every file inside every folder named, once each.
// A folder that does not exist is skipped, so a target may have no regressions yet.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace fs = std::filesystem;

static bool replay_file(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty vector's data() may be null; the fuzzer always passes a valid pointer.
    static const uint8_t empty = 0;
    auto data = bytes.empty() ? &empty : reinterpret_cast<const uint8_t *>(bytes.data());
    LLVMFuzzerTestOneInput(data, bytes.size());
    return true;
}

int main(int argc, char **argv) {
    if (LLVMFuzzerInitialize) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    unsigned count = 0;
    bool ok = true;
    for (int i = 1; i < argc; i++) {
        fs::path named = argv[i];
        std::error_code error;
        if (fs::is_directory(named, error)) {
            for (const auto &entry : fs::recursive_directory_iterator(named)) {
                if (entry.is_regular_file()) {
                    ok = replay_file(entry.path()) && ok;
                    count++;
                }
            }
        } else if (fs::exists(named, error)) {
            ok = replay_file(named) && ok;
            count++;
        }
    }
    std::printf("replayed %u inputs\n", count);
    return ok ? 0 : 1;
}
