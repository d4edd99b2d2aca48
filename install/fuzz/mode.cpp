// SPDX-License-Identifier: MIT
// Mode strings of -m, compiled and applied, and the ls-style mode text. The
// first four bytes give the old mode, the umask and whether the file is a
// directory; the rest is the mode string. Checks that only permission bits come
// out, that an octal mode applies as that number, and that a string which
// compiles once compiles to the same steps again.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "fuzz/fuzz_check.h"
#include "filemode_text.h"
#include "modechange.h"

namespace {

constexpr mode_t all_bits = 07777;

// Octal digits only; *value is the number, or all_bits + 1 when it is larger.
bool is_octal(const std::string &text, mode_t *value) {
    if (text.empty()) {
        return false;
    }
    mode_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '7') {
            return false;
        }
        if (v <= all_bits) {
            v = v * 8 + static_cast<mode_t>(c - '0');
        }
    }
    *value = v <= all_bits ? v : all_bits + 1;
    return true;
}

void check_mode_text(mode_t mode) {
    char text[MODE_STRING_SIZE];
    memset(text, 'Z', sizeof text);
    mode_string(mode, text);
    FUZZ_CHECK(strlen(text) == 11 && text[10] == ' ');
    FUZZ_CHECK(strchr("-dbclps?", text[0]) != nullptr);
    static const char letters[] = "rwxrwxrwx";
    for (int i = 0; i < 9; i++) {
        FUZZ_CHECK(text[i + 1] == '-' || text[i + 1] == letters[i] ||
                   (i % 3 == 2 && strchr("sStT", text[i + 1])));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 4) {
        return 0;
    }
    mode_t old_mode = static_cast<mode_t>(data[0] | data[1] << 8);
    mode_t umask = static_cast<mode_t>(data[2] | (data[3] & 1) << 8) & 0777;
    bool is_directory = data[3] & 2;
    std::string text(reinterpret_cast<const char *>(data + 4), size - 4);
    text = text.substr(0, text.find('\0'));
    check_mode_text(old_mode);

    mode_step *steps = compile_mode(text.c_str());
    mode_t value;
    bool octal = is_octal(text, &value);
    if (octal) {
        FUZZ_CHECK((steps != nullptr) == (value <= all_bits));
    }
    if (!steps) {
        return 0;
    }
    mode_t mentioned = 0;
    mode_t result = apply_mode(old_mode, is_directory, umask, steps, &mentioned);
    FUZZ_CHECK((result & ~all_bits) == 0);
    FUZZ_CHECK((mentioned & ~all_bits) == 0);
    if (octal) {
        // A directory keeps set-id bits the number leaves out.
        mode_t expected = is_directory ? value | (old_mode & 06000) : value;
        FUZZ_CHECK(result == expected);
    }
    // Applying is a function of its inputs.
    mode_step *again = compile_mode(text.c_str());
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(apply_mode(old_mode, is_directory, umask, again, nullptr) == result);
    free(again);
    free(steps);
    return 0;
}
