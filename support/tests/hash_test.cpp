// SPDX-License-Identifier: MIT
#include "hash.h"

#include <stdint.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Exercises the hash table through its public calls: sizing, growth and shrinking, chains,
// iteration, recycling of cells and behaviour when memory runs out. Entries are item records owned
// by the tests; the table holds pointers to them, so results are compared by address. key_hasher
// spreads consecutive keys over separate buckets, while clumping_hasher forces long chains.
// counting_allocator is installed after a table has been set up, so that only the operation under
// test is counted or made to fail, and is removed before the table is used normally again.
struct item {
    size_t key;
};

// The result must lie in 0 to n - 1. Keys below n each get a bucket of their own, which lets tests
// predict the number of used buckets.
size_t key_hasher(const void *entry, size_t n) {
    return static_cast<const item *>(entry)->key % n;
}
// Sends every key to one of three buckets: long chains.
size_t clumping_hasher(const void *entry, size_t n) {
    // The second modulo keeps the index in range even if n were below three.
    return static_cast<const item *>(entry)->key % 3 % n;
}
// Shared by all tests and never reset by the comparator, so a test that reads it must set it to
// zero first.
int comparisons;
bool key_comparator(const void *a, const void *b) {
    comparisons++;
    return static_cast<const item *>(a)->key == static_cast<const item *>(b)->key;
}

// Keys run upward from first without repeats. Tables keep pointers into the returned vector, so it
// must outlive their use of the entries and must not reallocate meanwhile.
std::vector<item> items(size_t count, size_t first = 0) {
    std::vector<item> result(count);
    for (size_t i = 0; i < count; i++) {
        result[i].key = first + i;
    }
    return result;
}

// Counts allocations and fails the one numbered fail_at (1-based; 0 never).
struct counting_allocator {
    static inline long calls;
    static inline long fail_at;
    static bool next_fails() {
        // The count rises before the comparison, so the first call is number 1 and a fail_at of 0
        // never matches. Both allocation functions share this one count.
        return ++calls == fail_at;
    }
    static void *allocate(size_t size) {
        return next_fails() ? nullptr : malloc(size);
    }
    static void *allocate_zeroed(size_t count, size_t size) {
        return next_fails() ? nullptr : calloc(count, size);
    }
    static void install(long fail) {
        calls = 0;
        fail_at = fail;
        // Memory comes from malloc and calloc and goes back through free, because blocks cross
        // over: a table made before install is changed under it and freed after remove.
        hash_allocator allocator = {allocate, allocate_zeroed, free};
        hash_set_allocator(&allocator);
    }
    static void remove() {
        hash_set_allocator(nullptr);
    }
};

TEST(HashTableCreate, bucket_counts) {
    struct {
        size_t candidate;
        bool size_is_bucket_count;
        size_t buckets;
    } rows[] = {
        {10, false, 13}, {0, false, 11}, {1, false, 11}, {100, false, 127}, // 125 -> 127
        {13, true, 13},  {14, true, 17}, {0, true, 11},  {24, true, 29},
    };
    for (const auto &row : rows) {
        hash_tuning tuning;
        hash_tuning_reset(&tuning);
        // Without the flag the candidate is a number of entries and is divided by the growth
        // threshold 0.8: 10 gives 12, and the next prime is 13. With the flag it is the bucket
        // count itself, rounded up to a prime: 14 gives 17. Small requests end at 11 either way.
        tuning.size_is_bucket_count = row.size_is_bucket_count;
        hash_table *table =
            hash_table_create(row.candidate, &tuning, key_hasher, key_comparator, nullptr);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(hash_table_bucket_count(table), row.buckets) << row.candidate;
        EXPECT_EQ(hash_table_entry_count(table), 0u);
        EXPECT_EQ(hash_table_buckets_used(table), 0u);
        EXPECT_EQ(hash_table_max_bucket_length(table), 0u);
        EXPECT_EQ(hash_table_first(table), nullptr);
        hash_table_free(table);
    }
}

TEST(HashTableCreate, refusals) {
    EXPECT_EQ(hash_table_create(10, nullptr, nullptr, key_comparator, nullptr), nullptr);
    EXPECT_EQ(hash_table_create(10, nullptr, key_hasher, nullptr, nullptr), nullptr);
    // Dividing SIZE_MAX by the growth threshold gives a number too large for a size_t.
    EXPECT_EQ(hash_table_create(SIZE_MAX, nullptr, key_hasher, key_comparator, nullptr), nullptr);
    hash_tuning huge = hash_default_tuning;
    huge.size_is_bucket_count = true;
    // Here the count is taken undivided and fits in a size_t, but an array of so many buckets
    // cannot be had.
    EXPECT_EQ(hash_table_create(SIZE_MAX / 8, &huge, key_hasher, key_comparator, nullptr), nullptr);

    // Each row breaks one rule of the tuning check.
    hash_tuning rows[] = {
        {0.0f, 1.0f, 0.95f, 1.414f, false}, // growth threshold not below 0.9
        {0.0f, 1.0f, 0.1f, 1.414f, false},  // growth threshold not above 0.1
        {0.0f, 1.0f, 0.8f, 1.1f, false},    // growth factor not above 1.1
        {-0.1f, 1.0f, 0.8f, 1.414f, false}, // negative shrink threshold
        {0.5f, 0.55f, 0.8f, 1.414f, false}, // shrink threshold + 0.1 not below shrink factor
        {0.0f, 1.2f, 0.8f, 1.414f, false},  // shrink factor above 1
        {0.75f, 1.0f, 0.8f, 1.414f, false}, // shrink threshold + 0.1 not below growth threshold
    };
    // The limits themselves are refused too: a growth threshold of exactly 0.1 or a growth factor
    // of exactly 1.1 does not pass.
    for (const hash_tuning &tuning : rows) {
        EXPECT_EQ(hash_table_create(10, &tuning, key_hasher, key_comparator, nullptr), nullptr)
            << tuning.shrink_threshold << " " << tuning.shrink_factor << " "
            << tuning.growth_threshold << " " << tuning.growth_factor;
    }
}

TEST(HashTableInsert, growth_from_13_to_17) {
    hash_table *table = hash_table_create(10, nullptr, key_hasher, key_comparator, nullptr);
    std::vector<item> entries = items(11);
    for (size_t i = 0; i < 10; i++) {
        ASSERT_EQ(hash_table_insert(table, &entries[i]), &entries[i]);
    }
    EXPECT_EQ(hash_table_bucket_count(table), 13u);
    EXPECT_EQ(hash_table_buckets_used(table), 10u);
    // Ten used buckets stay below 13 x 0.8 = 10.4, the eleventh crosses it. The new size is 13 x
    // 1.414 x 0.8 -> 14, then 14 / 0.8 -> 17, already a prime.
    ASSERT_EQ(hash_table_insert(table, &entries[10]), &entries[10]);
    EXPECT_EQ(hash_table_bucket_count(table), 17u);
    EXPECT_EQ(hash_table_entry_count(table), 11u);
    EXPECT_TRUE(hash_table_check(table));
    for (item &entry : entries) {
        EXPECT_EQ(hash_table_lookup(table, &entry), &entry);
    }
    hash_table_free(table);
}

TEST(HashTableInsert, chains_do_not_grow_the_table) {
    hash_table *table = hash_table_create(10, nullptr, clumping_hasher, key_comparator, nullptr);
    std::vector<item> entries = items(300);
    for (item &entry : entries) {
        ASSERT_EQ(hash_table_insert(table, &entry), &entry);
    }
    // Growth depends on used buckets, not on entries: 300 entries fill only 3 of 13 buckets, far
    // below 10.4, so each chain reaches 100.
    EXPECT_EQ(hash_table_bucket_count(table), 13u);
    EXPECT_EQ(hash_table_buckets_used(table), 3u);
    EXPECT_EQ(hash_table_max_bucket_length(table), 100u);
    EXPECT_TRUE(hash_table_check(table));
    hash_table_free(table);
}

TEST(HashTableInsert, equal_entry_returns_the_stored_one) {
    hash_table *table = hash_table_create(0, nullptr, key_hasher, key_comparator, nullptr);
    item first = {5}, twin = {5};
    ASSERT_EQ(hash_table_insert(table, &first), &first);
    // An equal entry is not stored again. The caller learns this by getting back a pointer other
    // than the one it passed.
    EXPECT_EQ(hash_table_insert(table, &twin), &first);
    EXPECT_EQ(hash_table_entry_count(table), 1u);
    EXPECT_EQ(hash_table_buckets_used(table), 1u);
    EXPECT_EQ(hash_table_lookup(table, &twin), &first);
    // The comparator runs even for the very same pointer.
    comparisons = 0;
    EXPECT_EQ(hash_table_lookup(table, &first), &first);
    EXPECT_EQ(comparisons, 1);
    hash_table_free(table);
}

TEST(HashTableInsertDeathTest, null_entry_aborts) {
    hash_table *table = hash_table_create(0, nullptr, key_hasher, key_comparator, nullptr);
    // The statement runs in a child process, so the abort leaves the parent's table as it was and
    // it still has to be freed.
    EXPECT_DEATH((void)hash_table_insert(table, nullptr), "");
    hash_table_free(table);
}

size_t bad_hasher(const void *, size_t n) {
    // One past the last valid index, n - 1, and so the smallest value that is out of range.
    return n;
}

TEST(HashTableLookupDeathTest, hasher_out_of_range_aborts) {
    hash_table *table = hash_table_create(0, nullptr, bad_hasher, key_comparator, nullptr);
    item entry = {1};
    EXPECT_DEATH(hash_table_lookup(table, &entry), "");
    hash_table_free(table);
}

TEST(HashTuning, invalid_tuning_later_falls_back_to_defaults) {
    hash_tuning tuning = {0.0f, 1.0f, 0.5f, 2.0f, true};
    hash_table *table = hash_table_create(11, &tuning, key_hasher, key_comparator, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(hash_table_bucket_count(table), 11u);
    // The table reads the caller's struct again on later operations, so this change reaches it. It
    // has to come before the insertions: at 0.5 the sixth entry would already cross 11 x 0.5 = 5.5
    // and grow the table.
    tuning.growth_threshold = 0.95f; // broken after creation
    std::vector<item> entries = items(11);
    for (size_t i = 0; i < 10; i++) {
        ASSERT_EQ(hash_table_insert(table, &entries[i]), &entries[i]);
    }
    EXPECT_EQ(hash_table_bucket_count(table), 11u);
    // 11 used crosses 0.95: the check fails, the defaults take over and grow the
    // table as they would (11 x 1.414 x 0.8 -> 12, / 0.8 -> 15, prime 17), not to
    // 11 x 2 -> 23 as the caller's tuning would have.
    ASSERT_EQ(hash_table_insert(table, &entries[10]), &entries[10]);
    EXPECT_EQ(hash_table_bucket_count(table), 17u);
    EXPECT_TRUE(hash_table_check(table));
    hash_table_free(table);
}

TEST(HashTuning, rehash_refuses_a_tuning_broken_since_creation) {
    hash_tuning tuning = {0.0f, 1.0f, 0.5f, 2.0f, true};
    hash_table *table = hash_table_create(11, &tuning, key_hasher, key_comparator, nullptr);
    ASSERT_NE(table, nullptr);
    // Five used buckets stay under 5.5, so the table still has its 11 buckets when the tuning is
    // broken.
    std::vector<item> entries = items(5);
    for (item &entry : entries) {
        ASSERT_EQ(hash_table_insert(table, &entry), &entry);
    }
    tuning.growth_threshold = 0.95f;
    // Unlike an insertion, which falls back to the defaults, an explicit rehash fails on an
    // invalid tuning and leaves the table unchanged.
    EXPECT_FALSE(hash_table_rehash(table, 50));
    EXPECT_EQ(hash_table_bucket_count(table), 11u);
    EXPECT_TRUE(hash_table_check(table));
    for (item &entry : entries) {
        EXPECT_EQ(hash_table_lookup(table, &entry), &entry);
    }
    tuning.growth_threshold = 0.5f;
    ASSERT_TRUE(hash_table_rehash(table, 50));
    // The tuning says that sizes are bucket counts, so 50 is only rounded up to the next prime.
    EXPECT_EQ(hash_table_bucket_count(table), 53u);
    hash_table_free(table);
}

TEST(HashTuning, shrinking_tuning_shrinks_and_defaults_never_do) {
    hash_tuning shrinking = {0.3f, 0.5f, 0.8f, 1.414f, true};
    // The cast gives both elements of the braced list the same pointer type, without which the
    // loop would not compile.
    for (const hash_tuning *tuning :
         {&hash_default_tuning, static_cast<const hash_tuning *>(&shrinking)}) {
        hash_table *table = hash_table_create(101, tuning, key_hasher, key_comparator, nullptr);
        // The same 101 gives different sizes: 101 / 0.8 -> 126, prime 127, under the defaults, but
        // 101 buckets under the shrinking tuning. Sixty entries make neither table grow.
        size_t initial = hash_table_bucket_count(table);
        std::vector<item> entries = items(60);
        for (item &entry : entries) {
            ASSERT_EQ(hash_table_insert(table, &entry), &entry);
        }
        for (item &entry : entries) {
            ASSERT_EQ(hash_table_delete(table, &entry), &entry);
            // Checked after each deletion because any of them may trigger a shrink. The first
            // comes when 30 used buckets fall below 101 x 0.3 = 30.3.
            ASSERT_TRUE(hash_table_check(table));
        }
        EXPECT_EQ(hash_table_entry_count(table), 0u);
        if (tuning == &hash_default_tuning) {
            EXPECT_EQ(hash_table_bucket_count(table), initial);
        } else {
            EXPECT_LT(hash_table_bucket_count(table), initial);
        }
        hash_table_free(table);
    }
}

TEST(HashTableDelete, head_of_a_chain_of_three) {
    hash_table *table = hash_table_create(10, nullptr, key_hasher, key_comparator, nullptr);
    item a = {1}, b = {14}, c = {27}; // all in bucket 1 of 13
    for (item *entry : {&a, &b, &c}) {
        ASSERT_EQ(hash_table_insert(table, entry), entry);
    }
    EXPECT_EQ(hash_table_buckets_used(table), 1u);
    EXPECT_EQ(hash_table_max_bucket_length(table), 3u);
    item probe = {1};
    // Deletion finds the entry by equality and returns the stored pointer, not the probe. The
    // other two entries must stay reachable although the head of their chain is gone.
    EXPECT_EQ(hash_table_delete(table, &probe), &a);
    EXPECT_EQ(hash_table_lookup(table, &b), &b);
    EXPECT_EQ(hash_table_lookup(table, &c), &c);
    // A bucket counts as used until its last entry leaves, so removing one of three changes only
    // the entry count.
    EXPECT_EQ(hash_table_buckets_used(table), 1u);
    EXPECT_EQ(hash_table_entry_count(table), 2u);
    EXPECT_EQ(hash_table_delete(table, &probe), nullptr);
    EXPECT_TRUE(hash_table_check(table));
    hash_table_free(table);
}

TEST(HashTableIteration, bucket_then_chain_order) {
    hash_table *table = hash_table_create(10, nullptr, key_hasher, key_comparator, nullptr);
    // 13 buckets: 2 and 15 share bucket 2, 28 joins later; 5 in bucket 5; 12 last.
    item e2 = {2}, e15 = {15}, e28 = {28}, e5 = {5}, e12 = {12};
    for (item *entry : {&e12, &e2, &e5, &e15, &e28}) {
        ASSERT_EQ(hash_table_insert(table, entry), entry);
    }
    // Head, then overflow cells from the most recently added.
    std::vector<void *> expected = {&e2, &e28, &e15, &e5, &e12};
    std::vector<void *> walked;
    for (void *entry = hash_table_first(table); entry; entry = hash_table_next(table, entry)) {
        walked.push_back(entry);
    }
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(hash_table_next(table, &e12), nullptr);

    void *array[8];
    EXPECT_EQ(hash_table_get_entries(table, array, 8), 5u);
    EXPECT_EQ(std::vector<void *>(array, array + 5), expected);
    // The array size caps the copy: the first three entries in walking order are stored and the
    // rest are left out.
    EXPECT_EQ(hash_table_get_entries(table, array, 3), 3u);
    EXPECT_EQ(std::vector<void *>(array, array + 3),
              std::vector<void *>(expected.begin(), expected.begin() + 3));

    int seen = 0;
    // Without captures the lambda converts to a plain function pointer, so its counter has to
    // travel through the void pointer argument.
    auto refuse_third = [](void *, void *count) { return ++*static_cast<int *>(count) < 3; };
    // The refused entry is not counted: the callback runs three times, seen ends at 3, and the
    // result is 2.
    EXPECT_EQ(hash_table_for_each(table, refuse_third, &seen), 2u);
    auto accept = [](void *, void *) { return true; };
    EXPECT_EQ(hash_table_for_each(table, accept, nullptr), 5u);
    hash_table_free(table);
}

int freed;
// The entries live in a vector, so the callback only counts them and must not release any memory.
void count_free(void *) {
    freed++;
}

TEST(HashTableClear, frees_entries_and_recycles_cells) {
    // Thirty keys over three buckets leave 3 entries in the buckets themselves and 27 in overflow
    // cells.
    hash_table *table = hash_table_create(0, nullptr, clumping_hasher, key_comparator, count_free);
    std::vector<item> entries = items(30);
    for (item &entry : entries) {
        ASSERT_EQ(hash_table_insert(table, &entry), &entry);
    }
    size_t buckets = hash_table_bucket_count(table);
    freed = 0;
    hash_table_clear(table);
    EXPECT_EQ(freed, 30);
    EXPECT_EQ(hash_table_entry_count(table), 0u);
    EXPECT_EQ(hash_table_buckets_used(table), 0u);
    EXPECT_EQ(hash_table_bucket_count(table), buckets);
    EXPECT_TRUE(hash_table_check(table));

    // 27 overflow cells went to the free list: refilling allocates nothing.
    counting_allocator::install(0);
    for (item &entry : entries) {
        ASSERT_EQ(hash_table_insert(table, &entry), &entry);
    }
    EXPECT_EQ(counting_allocator::calls, 0);
    counting_allocator::remove();

    freed = 0;
    // Freeing the table hands each remaining entry to the callback as well, hence 30 once more.
    hash_table_free(table);
    EXPECT_EQ(freed, 30);
}

TEST(HashTableDelete, cells_recycled_through_the_free_list) {
    hash_table *table = hash_table_create(0, nullptr, clumping_hasher, key_comparator, nullptr);
    std::vector<item> entries = items(20);
    for (item &entry : entries) {
        ASSERT_EQ(hash_table_insert(table, &entry), &entry);
    }
    // Keys 10 to 19 keep all three buckets occupied, so each deletion releases one cell, and each
    // insertion below needs one again.
    for (size_t i = 0; i < 10; i++) {
        ASSERT_EQ(hash_table_delete(table, &entries[i]), &entries[i]);
    }
    counting_allocator::install(0);
    for (size_t i = 0; i < 10; i++) {
        ASSERT_EQ(hash_table_insert(table, &entries[i]), &entries[i]);
    }
    EXPECT_EQ(counting_allocator::calls, 0);
    counting_allocator::remove();
    EXPECT_TRUE(hash_table_check(table));
    hash_table_free(table);
}

TEST(HashTable, random_operations_agree_with_a_reference_set) {
    for (hash_hasher hasher : {key_hasher, clumping_hasher}) {
        hash_tuning shrinking = {0.2f, 0.6f, 0.7f, 1.5f, false};
        for (const hash_tuning *tuning : {static_cast<const hash_tuning *>(nullptr),
                                          static_cast<const hash_tuning *>(&shrinking)}) {
            // The fixed seed gives each pairing of hasher and tuning the same sequence, and makes
            // a failing step repeatable.
            std::mt19937 random(12345);
            std::vector<item> pool = items(500);
            hash_table *table = hash_table_create(5, tuning, hasher, key_comparator, nullptr);
            std::unordered_set<size_t> reference;
            for (int step = 0; step < 4000; step++) {
                item &entry = pool[random() % pool.size()];
                // Used for lookups and deletions only. Insertions pass the pool entry, since the
                // table keeps that pointer and the probe is gone after the step.
                item probe = entry; // equal but not the same pointer
                switch (random() % 4) {
                case 0:
                case 1: {
                    bool fresh = reference.insert(entry.key).second;
                    void *result = hash_table_insert(table, &entry);
                    // Each key occurs once in the pool, so the result is the same address whether
                    // the entry is new or already stored.
                    ASSERT_EQ(result, &entry) << (fresh ? "inserted" : "stored one returned");
                    break;
                }
                case 2: {
                    void *removed = hash_table_delete(table, &probe);
                    // The erase updates the reference set and also tells whether the key was
                    // present, which decides the expected result.
                    ASSERT_EQ(removed, reference.erase(entry.key) ? &entry : nullptr);
                    break;
                }
                default:
                    ASSERT_EQ(hash_table_lookup(table, &probe),
                              reference.count(entry.key) ? &entry : nullptr);
                }
                ASSERT_TRUE(hash_table_check(table)) << "step " << step;
                ASSERT_EQ(hash_table_entry_count(table), reference.size());
            }
            std::unordered_set<size_t> walked;
            for (void *e = hash_table_first(table); e; e = hash_table_next(table, e)) {
                walked.insert(static_cast<item *>(e)->key);
            }
            EXPECT_EQ(walked, reference);
            hash_table_free(table);
        }
    }
}

// Every entry reachable and the counters as before.
void expect_intact(const hash_table *table, std::vector<item> &entries, size_t buckets,
                   size_t used) {
    EXPECT_TRUE(hash_table_check(table));
    EXPECT_EQ(hash_table_entry_count(table), entries.size());
    EXPECT_EQ(hash_table_bucket_count(table), buckets);
    EXPECT_EQ(hash_table_buckets_used(table), used);
    for (item &entry : entries) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(hash_table_lookup(table, &entry), &entry);
    }
}

TEST(HashTableRehash, out_of_memory_at_every_allocation) {
    for (hash_hasher hasher : {key_hasher, clumping_hasher}) {
        bool succeeded = false;
        // Each round builds a new table and fails one allocation later than the last, until the
        // rehash finishes before reaching the numbered one. The limit below stops the loop if that
        // never happens.
        for (long fail_at = 1; !succeeded; fail_at++) {
            ASSERT_LT(fail_at, 10000);
            std::vector<item> entries = items(220);
            hash_table *table = hash_table_create(100, nullptr, hasher, key_comparator, nullptr);
            for (item &entry : entries) {
                ASSERT_EQ(hash_table_insert(table, &entry), &entry);
            }
            // A few cells on the free list, as a table that had deletions has.
            for (size_t i = 200; i < 220; i++) {
                ASSERT_EQ(hash_table_delete(table, &entries[i]), &entries[i]);
            }
            // Drops just the keys deleted above. Shrinking a vector does not move its elements, so
            // the pointers in the table stay valid.
            entries.resize(200);
            size_t buckets = hash_table_bucket_count(table);
            size_t used = hash_table_buckets_used(table);

            counting_allocator::install(fail_at);
            // Under key_hasher the 200 entries sit one to a bucket. In 47 buckets, 153 of them
            // need overflow cells, so memory can run out partway through as well as at the new
            // bucket array.
            succeeded = hash_table_rehash(table, 37);
            counting_allocator::remove();
            if (succeeded) {
                EXPECT_GT(fail_at, 1) << "the first allocation was made to fail";
                EXPECT_TRUE(hash_table_check(table));
                EXPECT_EQ(hash_table_bucket_count(table), 47u); // 37 / 0.8 -> 46 -> 47
                for (item &entry : entries) {
                    ASSERT_EQ(hash_table_lookup(table, &entry), &entry);
                }
            } else {
                expect_intact(table, entries, buckets, used);
            }
            // The table goes on working after a failed rehash.
            ASSERT_TRUE(hash_table_rehash(table, 400));
            // The counts passed in are the table's own current ones, so this call really tests
            // consistency, the entry count and the lookups.
            expect_intact(table, entries, hash_table_bucket_count(table),
                          hash_table_buckets_used(table));
            hash_table_free(table);
        }
    }
}

TEST(HashTableInsert, failed_growth_keeps_the_entry) {
    hash_table *table = hash_table_create(10, nullptr, key_hasher, key_comparator, nullptr);
    std::vector<item> entries = items(11);
    for (size_t i = 0; i < 10; i++) {
        ASSERT_EQ(hash_table_insert(table, &entries[i]), &entries[i]);
    }
    counting_allocator::install(1); // the new bucket array
    // Null here does not mean that the entry was left out: it is stored first, and only the growth
    // that follows fails. The table keeps 13 buckets, 11 of them used.
    EXPECT_EQ(hash_table_insert(table, &entries[10]), nullptr);
    counting_allocator::remove();
    expect_intact(table, entries, 13, 11);

    // An overflow cell that cannot be had: nothing inserted.
    item extra = {13}; // bucket 0, occupied by key 0
    counting_allocator::install(1);
    EXPECT_EQ(hash_table_insert(table, &extra), nullptr);
    counting_allocator::remove();
    expect_intact(table, entries, 13, 11);
    EXPECT_EQ(hash_table_lookup(table, &extra), nullptr);
    hash_table_free(table);
}

TEST(HashTableCreate, out_of_memory) {
    // Creation needs at least two allocations, and failure of either one must give null.
    for (long fail_at : {1L, 2L}) {
        counting_allocator::install(fail_at);
        EXPECT_EQ(hash_table_create(10, nullptr, key_hasher, key_comparator, nullptr), nullptr);
        counting_allocator::remove();
    }
}

TEST(HashTablePrintStatistics, text) {
    hash_table *table = hash_table_create(10, nullptr, key_hasher, key_comparator, nullptr);
    item a = {1}, b = {14}, c = {3};
    for (item *entry : {&a, &b, &c}) {
        ASSERT_EQ(hash_table_insert(table, entry), entry);
    }
    char *text = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    hash_table_print_statistics(table, out);
    // The stream must be closed before text is read, since open_memstream sets the pointer and
    // size on flush or close. The buffer is then the caller's to free.
    fclose(out);
    EXPECT_STREQ(text, "# entries:         3\n"
                       "# buckets:         13\n"
                       "# buckets used:    2 (15.38%)\n"
                       "max bucket length: 2\n");
    free(text);
    hash_table_free(table);
}

TEST(HashText, values) {
    EXPECT_EQ(hash_text("", 13), 0u);
    // 'a' is 97, and 97 % 13 is 6. For each further byte the value so far is multiplied by 31 and
    // the byte added.
    EXPECT_EQ(hash_text("a", 13), 6u);
    EXPECT_EQ(hash_text("ab", 13), (97 * 31 + 98) % 13u);
    EXPECT_EQ(hash_text("\xff", 1000), 255u) << "bytes are unsigned";
    hash_table_free(nullptr);
}

} // namespace
