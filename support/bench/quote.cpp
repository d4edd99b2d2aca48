// SPDX-License-Identifier: MIT
// Throughput of the quoting engine on long names.
#include <benchmark/benchmark.h>

#include <locale.h>
#include <string.h>

#include "quote.h"

namespace {

// A long path-like name with a few bytes that need escapes.
void make_name(char *name, size_t length) {
    static const char pattern[] = "usr/share/doc/some package/it's-file.txt\t";
    for (size_t i = 0; i < length; i++) {
        // The modulus is 41, the pattern without its terminating NUL, so that no NUL ends the name
        // early. A length of 64 gives one whole copy and the first 23 bytes of the next.
        name[i] = pattern[i % (sizeof pattern - 1)];
    }
    // The buffer must therefore hold length + 1 bytes.
    name[length] = '\0';
}

void quote_long_name(benchmark::State &state, quoting_style style, const char *locale) {
    setlocale(LC_ALL, locale);
    size_t length = state.range(0);
    char *name = new char[length + 1];
    make_name(name, length);
    for (auto _ : state) {
        benchmark::DoNotOptimize(quote_with_style_n(0, style, name));
    }
    // Throughput counts the bytes of the input name, not the longer quoted text.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(length));
    delete[] name;
    quote_slots_free();
    // The locale is process-wide and plain_name sets none of its own, so a run under C.UTF-8 must
    // not leave it behind.
    setlocale(LC_ALL, "C");
}

void locale_style(benchmark::State &state) {
    quote_long_name(state, locale_quoting_style, "C");
}
void locale_style_utf8(benchmark::State &state) {
    quote_long_name(state, locale_quoting_style, "C.UTF-8");
}
void shell_style(benchmark::State &state) {
    quote_long_name(state, shell_quoting_style, "C");
}
void c_style(benchmark::State &state) {
    quote_long_name(state, c_quoting_style, "C");
}

// Plain ASCII letters: the common case of a name that needs no escapes.
void plain_name(benchmark::State &state) {
    size_t length = state.range(0);
    char *name = new char[length + 1];
    // With one repeated letter there is nothing to escape, so the result can be compared with the
    // 4096-byte runs above.
    memset(name, 'a', length);
    name[length] = '\0';
    for (auto _ : state) {
        benchmark::DoNotOptimize(quote_name(name));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(length));
    delete[] name;
    quote_slots_free();
}

} // namespace

// Each Arg is a name length, which the function reads back through state.range(0).
BENCHMARK(locale_style)->Arg(64)->Arg(4096)->Arg(65536);
BENCHMARK(locale_style_utf8)->Arg(4096)->Arg(65536);
BENCHMARK(shell_style)->Arg(4096);
BENCHMARK(c_style)->Arg(4096);
BENCHMARK(plain_name)->Arg(4096);

BENCHMARK_MAIN();
