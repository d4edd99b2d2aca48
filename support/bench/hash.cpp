// Insert and look up 10 million pointers: our hash table against
// std::unordered_set and GLib's GHashTable, each starting empty.
#include "hash.h"

#include <benchmark/benchmark.h>
#if BENCH_WITH_GLIB
#include <glib.h>
#endif
#include <stdint.h>

#include <algorithm>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

constexpr size_t count = 10000000;

struct workload {
    std::vector<uint64_t> storage;
    std::vector<void *> insert_order;
    std::vector<void *> lookup_order;
    workload() : storage(count) {
        insert_order.reserve(count);
        for (uint64_t &slot : storage)
            insert_order.push_back(&slot);
        std::mt19937_64 random(42);
        std::shuffle(insert_order.begin(), insert_order.end(), random);
        lookup_order = insert_order;
        std::shuffle(lookup_order.begin(), lookup_order.end(), random);
    }
};

const workload &data() {
    static workload instance;
    return instance;
}

// Pointers to 8-byte objects: the low three bits carry nothing.
size_t pointer_hasher(const void *entry, size_t bucket_count) {
    return (reinterpret_cast<uintptr_t>(entry) >> 3) % bucket_count;
}

// The same bits folded to 32 and reduced with a 32-bit division, which is much
// cheaper than a 64-bit one; bucket counts stay far below 2^32 here.
size_t folded_hasher(const void *entry, size_t bucket_count) {
    uint64_t bits = reinterpret_cast<uintptr_t>(entry) >> 3;
    uint32_t folded = static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32);
    return bucket_count <= UINT32_MAX ? folded % static_cast<uint32_t>(bucket_count)
                                      : bits % bucket_count;
}

// Multiplicative mixing and a multiply-shift range reduction: no division.
size_t multiplicative_hasher(const void *entry, size_t bucket_count) {
    uint64_t mixed = (reinterpret_cast<uintptr_t>(entry) >> 3) * 0x9e3779b97f4a7c15ULL;
    return static_cast<size_t>((static_cast<unsigned __int128>(mixed) * bucket_count) >> 64);
}
bool pointer_comparator(const void *a, const void *b) {
    return a == b;
}

void BM_hash_table(benchmark::State &state, hash_hasher hasher) {
    const workload &w = data();
    for (auto _ : state) {
        hash_table *table = hash_table_create(0, nullptr, hasher, pointer_comparator, nullptr);
        for (void *p : w.insert_order)
            if (!hash_table_insert(table, p))
                state.SkipWithError("out of memory");
        size_t found = 0;
        for (void *p : w.lookup_order)
            found += hash_table_lookup(table, p) != nullptr;
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        hash_table_free(table);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}

void BM_unordered_set(benchmark::State &state) {
    const workload &w = data();
    for (auto _ : state) {
        auto *set = new std::unordered_set<void *>;
        for (void *p : w.insert_order)
            set->insert(p);
        size_t found = 0;
        for (void *p : w.lookup_order)
            found += set->count(p);
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        delete set;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}

#if BENCH_WITH_GLIB
void BM_GHashTable(benchmark::State &state) {
    const workload &w = data();
    for (auto _ : state) {
        GHashTable *table = g_hash_table_new(g_direct_hash, g_direct_equal);
        for (void *p : w.insert_order)
            g_hash_table_add(table, p);
        size_t found = 0;
        for (void *p : w.lookup_order)
            found += g_hash_table_contains(table, p);
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        g_hash_table_destroy(table);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
#endif

BENCHMARK_CAPTURE(BM_hash_table, modulo, pointer_hasher)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_hash_table, folded, folded_hasher)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_hash_table, multiplicative, multiplicative_hasher)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_unordered_set)->Unit(benchmark::kMillisecond)->Iterations(3);
#if BENCH_WITH_GLIB
BENCHMARK(BM_GHashTable)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

} // namespace

BENCHMARK_MAIN();
