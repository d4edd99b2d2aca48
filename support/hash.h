// SPDX-License-Identifier: MIT
// A set of caller-owned pointers, chained per bucket. The table stores the
// pointers only; the data freer, when given, is called on entries discarded by
// hash_table_clear and hash_table_free. Null cannot be stored.
#pragma once

#include <stddef.h>
#include <stdio.h>

struct hash_tuning {
    float shrink_threshold;    // shrink when the share of buckets in use falls below
    float shrink_factor;       // new size relative to the old one when shrinking
    float growth_threshold;    // grow when the share of buckets in use rises above
    float growth_factor;       // new size relative to the old one when growing
    bool size_is_bucket_count; // sizes given are bucket counts, not expected entries
};

// 0.0, 1.0, 0.8, 1.414, false: the table never shrinks.
extern const hash_tuning hash_default_tuning;
void hash_tuning_reset(hash_tuning *tuning);

// Bucket index of entry, below bucket_count.
using hash_hasher = size_t (*)(const void *entry, size_t bucket_count);
// True when entry equals the stored entry.
using hash_comparator = bool (*)(const void *entry, const void *stored);
using hash_data_freer = void (*)(void *entry);
// Returns false to stop hash_table_for_each.
using hash_processor = bool (*)(void *entry, void *user_data);

struct hash_table;

// Null when hasher or comparator is missing, the tuning is invalid, the size is
// too large or memory runs out. The tuning (null for the defaults) is referenced,
// not copied: it must outlive the table.
[[nodiscard]] hash_table *hash_table_create(size_t candidate, const hash_tuning *tuning,
                                            hash_hasher hasher, hash_comparator comparator,
                                            hash_data_freer data_freer);

// The stored entry equal to entry, or null.
void *hash_table_lookup(const hash_table *table, const void *entry);

// The entry itself when inserted; the stored equal entry when there is one
// (nothing inserted); null when memory ran out: either nothing was inserted (no
// overflow cell) or the entry is stored but the table could not grow.
[[nodiscard]] void *hash_table_insert(hash_table *table, void *entry);

// The stored entry removed, or null when none was equal.
void *hash_table_delete(hash_table *table, const void *entry);

// Moves every entry into a bucket array sized for candidate. On failure (also
// when memory runs out part way, or the tuning has become invalid) returns false
// and the table holds every entry, reachable, with its counters and bucket count
// as before.
[[nodiscard]] bool hash_table_rehash(hash_table *table, size_t candidate);

// Iteration in bucket order, then chain order; null at the end.
void *hash_table_first(const hash_table *table);
void *hash_table_next(const hash_table *table, const void *entry);
// Copies at most capacity entries, in bucket order; returns how many.
size_t hash_table_get_entries(const hash_table *table, void **array, size_t capacity);
// Number of entries processed before processor returned false (or all).
size_t hash_table_for_each(const hash_table *table, hash_processor processor, void *user_data);

// Removes every entry (data freer on each); the buckets stay.
void hash_table_clear(hash_table *table);
// Data freer on every entry, then releases the table. Null is allowed.
void hash_table_free(hash_table *table);

// True when the counters agree with a full scan and every entry sits in the
// bucket its hasher names.
bool hash_table_check(const hash_table *table);
void hash_table_print_statistics(const hash_table *table, FILE *stream);

size_t hash_table_entry_count(const hash_table *table);
size_t hash_table_bucket_count(const hash_table *table);
size_t hash_table_buckets_used(const hash_table *table);
size_t hash_table_max_bucket_length(const hash_table *table);

// Bucket index of a NUL-terminated string: value = (value * 31 + byte) mod n.
size_t hash_text(const char *text, size_t bucket_count);

// Where the table takes its memory from (malloc, calloc and free by default).
// Tests set it to allocators that fail; null fields restore the defaults.
struct hash_allocator {
    void *(*allocate)(size_t size);
    void *(*allocate_zeroed)(size_t count, size_t size);
    void (*release)(void *block);
};
void hash_set_allocator(const hash_allocator *allocator);
