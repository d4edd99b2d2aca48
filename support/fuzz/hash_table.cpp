// SPDX-License-Identifier: MIT
// The hash table as operation sequences, checked against std::unordered_set.
// The first bytes pick the tuning, the hasher and the initial size; then each
// pair of bytes is one operation and its argument. One operation arms an
// allocator that fails after a given number of allocations, so that every
// out-of-memory path is taken with the table's promises checked afterwards.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <unordered_set>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "hash.h"

namespace {

// Entries are addresses in this array, one per key.
char keys[256];

void *entry_of(uint8_t key) {
    return &keys[key];
}

size_t key_of(const void *entry) {
    return static_cast<size_t>(static_cast<const char *>(entry) - keys);
}

size_t spread_hasher(const void *entry, size_t bucket_count) {
    return key_of(entry) * 2654435761u % bucket_count;
}

// Every entry in one chain: the longest chains and the emptiest buckets.
size_t one_bucket_hasher(const void *, size_t) {
    return 0;
}

bool same_entry(const void *entry, const void *stored) {
    return entry == stored;
}

size_t freed;
void count_freed(void *) {
    freed++;
}

// Allocations left before the next one fails; negative for never.
long allocations_left = -1;

bool allocation_fails() {
    if (allocations_left < 0) {
        return false;
    }
    if (allocations_left == 0) {
        return true;
    }
    allocations_left--;
    return false;
}

void *failing_allocate(size_t size) {
    return allocation_fails() ? nullptr : malloc(size);
}

void *failing_allocate_zeroed(size_t count, size_t size) {
    return allocation_fails() ? nullptr : calloc(count, size);
}

const hash_allocator failing = {failing_allocate, failing_allocate_zeroed, free};

const hash_tuning tunings[] = {
    {0.0f, 1.0f, 0.8f, 1.414f, false},
    {0.3f, 0.5f, 0.6f, 2.0f, false},
    {0.2f, 0.9f, 0.85f, 1.2f, true},
    {0.5f, 0.4f, 0.9f, 1.5f, false}, // invalid: creation fails
};

bool count_entry(void *, void *user_data) {
    ++*static_cast<size_t *>(user_data);
    return true;
}

void check_contents(const hash_table *table, const std::unordered_set<size_t> &model) {
    FUZZ_CHECK(hash_table_entry_count(table) == model.size());
    FUZZ_CHECK(hash_table_check(table));
    size_t walked = 0;
    for (void *e = hash_table_first(table); e; e = hash_table_next(table, e)) {
        FUZZ_CHECK(model.count(key_of(e)) == 1);
        walked++;
    }
    FUZZ_CHECK(walked == model.size());
    std::vector<void *> entries(model.size() + 1);
    FUZZ_CHECK(hash_table_get_entries(table, entries.data(), entries.size()) == model.size());
    size_t visited = 0;
    FUZZ_CHECK(hash_table_for_each(table, count_entry, &visited) == model.size());
    FUZZ_CHECK(visited == model.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 3) {
        return 0;
    }
    const hash_tuning *tuning = data[0] % 5 == 4 ? nullptr : &tunings[data[0] % 5];
    hash_hasher hasher = data[1] & 1 ? one_bucket_hasher : spread_hasher;
    hash_data_freer freer = data[1] & 2 ? count_freed : nullptr;
    hash_set_allocator(&failing);
    allocations_left = -1;
    hash_table *table = hash_table_create(data[2], tuning, hasher, same_entry, freer);
    if (!table) {
        FUZZ_CHECK(tuning == &tunings[3]);
        hash_set_allocator(nullptr);
        return 0;
    }
    std::unordered_set<size_t> model;

    for (size_t i = 3; i + 1 < size; i += 2) {
        uint8_t key = data[i + 1];
        void *entry = entry_of(key);
        switch (data[i] % 8) {
        case 0: {
            bool had = model.count(key) == 1;
            void *result = hash_table_insert(table, entry);
            if (result) {
                FUZZ_CHECK(result == entry);
                model.insert(key);
            } else {
                // Out of memory: stored or not, as a look-up tells.
                FUZZ_CHECK(!had);
                if (hash_table_lookup(table, entry)) {
                    model.insert(key);
                }
            }
            break;
        }
        case 1: {
            void *result = hash_table_delete(table, entry);
            FUZZ_CHECK(result == (model.erase(key) ? entry : nullptr));
            break;
        }
        case 2:
            FUZZ_CHECK(hash_table_lookup(table, entry) == (model.count(key) ? entry : nullptr));
            break;
        case 3: {
            size_t buckets = hash_table_bucket_count(table);
            if (!hash_table_rehash(table, key)) {
                FUZZ_CHECK(hash_table_bucket_count(table) == buckets);
            }
            check_contents(table, model);
            break;
        }
        case 4:
            freed = 0;
            hash_table_clear(table);
            FUZZ_CHECK(freer ? freed == model.size() : freed == 0);
            model.clear();
            break;
        case 5:
            check_contents(table, model);
            break;
        case 6:
            allocations_left = key < 128 ? key % 8 : -1;
            break;
        default:
            FUZZ_CHECK(hash_table_max_bucket_length(table) <= model.size());
            FUZZ_CHECK(hash_table_buckets_used(table) <= hash_table_bucket_count(table));
            break;
        }
    }
    check_contents(table, model);
    freed = 0;
    hash_table_free(table);
    FUZZ_CHECK(freer ? freed == model.size() : freed == 0);
    hash_set_allocator(nullptr);
    return 0;
}
