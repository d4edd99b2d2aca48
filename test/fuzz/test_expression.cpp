// SPDX-License-Identifier: MIT
// The expression evaluator on argument vectors: the input split at its NUL bytes
// gives the operands after the program name. Every vector must end in a status
// of 0, 1 or 2, and the same one when evaluated again.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "test.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static FILE *discard = fopen("/dev/null", "w");
    std::string text(reinterpret_cast<const char *>(data), size);
    std::vector<char *> argv;
    static char program[] = "test";
    argv.push_back(program);
    if (size != 0) {
        size_t start = 0;
        for (size_t i = 0; i <= size; i++) {
            if (i == size || text[i] == '\0') {
                argv.push_back(&text[start]);
                start = i + 1;
            }
        }
    }
    int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    int status = evaluate_test(argc, argv.data(), discard);
    FUZZ_CHECK(status >= 0 && status <= 2);
    FUZZ_CHECK(evaluate_test(argc, argv.data(), discard) == status);
    return 0;
}
