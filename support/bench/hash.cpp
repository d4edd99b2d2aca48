// SPDX-License-Identifier: MIT
// Insert and look up 10 million pointers, each table starting empty: ours
// against GLib's GHashTable and std::unordered_set, side by side with
// alternating repetitions, pinned to one core.
#include "hash.h"

#if BENCH_WITH_GLIB
#include <glib.h>
#endif
#include <sched.h>
#include <stdint.h>
#include <stdio.h>

#include <algorithm>
#include <random>
#include <unordered_set>
#include <vector>

#include "measure.h"

namespace {

constexpr size_t count = 10000000;

// The pointers are addresses of the elements of storage, so they are distinct and 8-byte spaced.
// They stay valid only while storage is neither resized nor copied away from, which is why the
// whole workload is passed by const reference.
struct workload {
    std::vector<uint64_t> storage;
    std::vector<void *> insert_order;
    std::vector<void *> lookup_order;
    workload() : storage(count) {
        insert_order.reserve(count);
        for (uint64_t &slot : storage) {
            insert_order.push_back(&slot);
        }
        // The fixed seed repeats the same orders on each run with the same library. Both shuffles
        // draw from one generator, so look-ups do not follow insertion order.
        std::mt19937_64 random(42);
        std::shuffle(insert_order.begin(), insert_order.end(), random);
        lookup_order = insert_order;
        std::shuffle(lookup_order.begin(), lookup_order.end(), random);
    }
};

// Multiplicative mixing of the pointer and a multiply-shift range reduction:
// as cheap as GLib's direct hash, and no division. Without a 128-bit product (32-bit
// x86) a count fits in 32 bits, and the top 32 bits of the mix spread it as well.
size_t pointer_hasher(const void *entry, size_t bucket_count) {
    uint64_t mixed = (reinterpret_cast<uintptr_t>(entry) >> 3) * 0x9e3779b97f4a7c15ULL;
#ifdef __SIZEOF_INT128__
    return static_cast<size_t>((static_cast<unsigned __int128>(mixed) * bucket_count) >> 64);
#else
    return static_cast<size_t>(((mixed >> 32) * bucket_count) >> 32);
#endif
}

bool pointer_comparator(const void *a, const void *b) {
    return a == b;
}

size_t found_total; // keeps the look-ups from being optimised away

double ours(const workload &w) {
    double start = now_seconds();
    hash_table *table = hash_table_create(0, nullptr, pointer_hasher, pointer_comparator, nullptr);
    for (void *p : w.insert_order) {
        // Testing table here lets a failed creation and a failed insertion share one exit.
        if (!table || !hash_table_insert(table, p)) {
            fprintf(stderr, "bench_hash: out of memory\n");
            exit(1);
        }
    }
    size_t found = 0;
    for (void *p : w.lookup_order) {
        found += hash_table_lookup(table, p) != nullptr;
    }
    // The clock is read before the table is freed, so creation and growth are timed but teardown
    // is not. The other contenders do the same.
    double seconds = now_seconds() - start;
    found_total += found;
    hash_table_free(table);
    return seconds;
}

double unordered(const workload &w) {
    double start = now_seconds();
    auto *set = new std::unordered_set<void *>;
    for (void *p : w.insert_order) {
        set->insert(p);
    }
    size_t found = 0;
    for (void *p : w.lookup_order) {
        found += set->count(p);
    }
    double seconds = now_seconds() - start;
    found_total += found;
    delete set;
    return seconds;
}

#if BENCH_WITH_GLIB
double glib(const workload &w) {
    double start = now_seconds();
    GHashTable *table = g_hash_table_new(g_direct_hash, g_direct_equal);
    for (void *p : w.insert_order) {
        // GLib aborts the process when memory runs out, so there is no failure to test for.
        g_hash_table_add(table, p);
    }
    size_t found = 0;
    for (void *p : w.lookup_order) {
        found += g_hash_table_contains(table, p);
    }
    double seconds = now_seconds() - start;
    found_total += found;
    g_hash_table_destroy(table);
    return seconds;
}
#endif

// Stays on the core it runs on now, as `taskset -c` would keep it.
void pin_to_one_core() {
    int cpu = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    // sched_getcpu gives -1 on failure; core 0 is chosen then.
    CPU_SET(cpu < 0 ? 0 : cpu, &set);
    // Pid 0 means the calling thread. A failure is only reported, and the benchmark goes on
    // unpinned.
    if (sched_setaffinity(0, sizeof set, &set) != 0) {
        perror("bench_hash: sched_setaffinity");
    }
}

} // namespace

int main() {
    pin_to_one_core();
    // One workload serves all contenders, so they see the same addresses in the same orders.
    const workload w;
    timing mine{"hash_table", {}}, set{"std::unordered_set", {}};
#if BENCH_WITH_GLIB
    timing theirs{"GHashTable", {}};
    // Timings and functions are paired by position, so both lists must keep the same order. Five
    // is odd, which makes the median a real run, the third fastest.
    alternate(5, {&mine, &theirs, &set},
              {[&] { return ours(w); }, [&] { return glib(w); }, [&] { return unordered(w); }});
    print_ratio("10 M pointers, insert + look-up, one core", mine, theirs, 1, "s", 1.0);
#else
    alternate(5, {&mine, &set}, {[&] { return ours(w); }, [&] { return unordered(w); }});
    printf("GHashTable not measured: GLib was missing at configure time\n");
#endif
    print_ratio("10 M pointers, insert + look-up, one core", mine, set, 1, "s", 1.0);
    // Status 0 needs at least one successful look-up.
    return found_total == 0;
}
