// SPDX-License-Identifier: MIT
// Chained hash table. The first entry of each chain lives in the bucket array;
// the others in overflow cells, which are recycled through a free list.
//
// Out of memory part way through a rehash: only an entry moving out of an old
// head can need a new cell. When that allocation fails, every entry already
// moved goes back to its old bucket, first those carried by cells, then the
// heads. The way back needs no allocation: it rebuilds the old set of non-empty
// buckets, which needs exactly the cells the table had before, and none were
// released meanwhile.
#include "hash.h"

#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include "invariant.h"

struct hash_entry {
    void *data;
    hash_entry *next;
};

// Overflow cells: recycled ones on the free list first, then cells carved from
// blocks that grow from 16 to 2^19 cells. The first cell of a block links the
// blocks for release.
struct cell_store {
    hash_entry *free_list;
    hash_entry *blocks;
    hash_entry *carve;
    hash_entry *carve_end;
    size_t next_block_cells;
};

static constexpr cell_store empty_cell_store = {nullptr, nullptr, nullptr, nullptr, 16};
static constexpr size_t largest_cell_block = size_t(1) << 19;

struct hash_table {
    hash_entry *bucket;
    const hash_entry *bucket_limit;
    size_t n_buckets;
    size_t n_buckets_used;
    size_t n_entries;
    const hash_tuning *tuning;
    hash_hasher hasher;
    hash_comparator comparator;
    hash_data_freer data_freer;
    cell_store cells;
};

const hash_tuning hash_default_tuning = {0.0f, 1.0f, 0.8f, 1.414f, false};

static hash_allocator allocator = {malloc, calloc, free};

void hash_set_allocator(const hash_allocator *custom) {
    allocator.allocate = custom && custom->allocate ? custom->allocate : malloc;
    allocator.allocate_zeroed =
        custom && custom->allocate_zeroed ? custom->allocate_zeroed : calloc;
    allocator.release = custom && custom->release ? custom->release : free;
}

void hash_tuning_reset(hash_tuning *tuning) {
    *tuning = hash_default_tuning;
}

// A size_t converted to float can round up past SIZE_MAX; sizes must stay below.
static constexpr float size_limit = 18446744073709551616.0f;
static constexpr size_t largest_bucket_count = SIZE_MAX / sizeof(hash_entry);

static bool tuning_is_valid(const hash_tuning *tuning) {
    if (tuning == &hash_default_tuning) {
        return true;
    }
    const float epsilon = 0.1f;
    return epsilon < tuning->growth_threshold && tuning->growth_threshold < 1 - epsilon &&
           1 + epsilon < tuning->growth_factor && 0 <= tuning->shrink_threshold &&
           tuning->shrink_threshold + epsilon < tuning->shrink_factor &&
           tuning->shrink_factor <= 1 &&
           tuning->shrink_threshold + epsilon < tuning->growth_threshold;
}

// Replaces an invalid tuning by the defaults and reports false.
static bool check_tuning(hash_table *table) {
    if (tuning_is_valid(table->tuning)) {
        return true;
    }
    table->tuning = &hash_default_tuning;
    return false;
}

static bool is_prime(size_t candidate) {
    size_t divisor = 3;
    while (divisor * divisor < candidate && candidate % divisor != 0) {
        divisor += 2;
    }
    return candidate % divisor != 0;
}

static size_t next_prime(size_t candidate) {
    if (candidate < 10) {
        candidate = 10;
    }
    candidate |= 1;
    while (candidate != SIZE_MAX && !is_prime(candidate)) {
        candidate += 2;
    }
    return candidate;
}

// Bucket count for a candidate size, or 0 when it is too large.
static size_t compute_bucket_size(size_t candidate, const hash_tuning *tuning) {
    if (!tuning->size_is_bucket_count) {
        float new_candidate = static_cast<float>(candidate) / tuning->growth_threshold;
        if (new_candidate >= size_limit) {
            return 0;
        }
        candidate = static_cast<size_t>(new_candidate);
    }
    if (candidate > largest_bucket_count) {
        return 0;
    }
    candidate = next_prime(candidate);
    if (candidate > largest_bucket_count) {
        return 0;
    }
    return candidate;
}

// Large bucket arrays are touched at random: with huge pages they cost far fewer
// page faults and translation misses. Only a hint; failure changes nothing.
static void advise_huge_pages(void *block, size_t bytes) {
    constexpr size_t huge = 2 * 1024 * 1024;
    if (bytes < 2 * huge) {
        return;
    }
    uintptr_t start = (reinterpret_cast<uintptr_t>(block) + huge - 1) & ~(huge - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(huge - 1);
    if (start < end) {
        (void)madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
    }
}

static hash_entry *allocate_buckets(size_t count) {
    hash_entry *buckets =
        static_cast<hash_entry *>(allocator.allocate_zeroed(count, sizeof(hash_entry)));
    if (buckets) {
        advise_huge_pages(buckets, count * sizeof(hash_entry));
    }
    return buckets;
}

static hash_entry *safe_hasher(const hash_table *table, const void *entry) {
    size_t index = table->hasher(entry, table->n_buckets);
    CHECK_INVARIANT("hash_table", index < table->n_buckets);
    return table->bucket + index;
}

hash_table *hash_table_create(size_t candidate, const hash_tuning *tuning, hash_hasher hasher,
                              hash_comparator comparator, hash_data_freer data_freer) {
    if (!hasher || !comparator) {
        return nullptr;
    }
    hash_table *table = static_cast<hash_table *>(allocator.allocate(sizeof *table));
    if (!table) {
        return nullptr;
    }
    table->tuning = tuning ? tuning : &hash_default_tuning;
    if (!check_tuning(table)) {
        allocator.release(table);
        return nullptr;
    }
    table->n_buckets = compute_bucket_size(candidate, table->tuning);
    if (!table->n_buckets) {
        allocator.release(table);
        return nullptr;
    }
    table->bucket = allocate_buckets(table->n_buckets);
    if (!table->bucket) {
        allocator.release(table);
        return nullptr;
    }
    table->bucket_limit = table->bucket + table->n_buckets;
    table->n_buckets_used = 0;
    table->n_entries = 0;
    table->hasher = hasher;
    table->comparator = comparator;
    table->data_freer = data_freer;
    table->cells = empty_cell_store;
    return table;
}

// Cells are handed out in blocks: far fewer allocations, and large blocks can
// have huge pages.
static bool add_cell_block(cell_store *cells) {
    size_t count = cells->next_block_cells;
    hash_entry *block = static_cast<hash_entry *>(allocator.allocate(count * sizeof(hash_entry)));
    if (!block) {
        return false;
    }
    advise_huge_pages(block, count * sizeof(hash_entry));
    block->data = nullptr;
    block->next = cells->blocks;
    cells->blocks = block;
    cells->carve = block + 1;
    cells->carve_end = block + count;
    if (count < largest_cell_block) {
        cells->next_block_cells = count * 2;
    }
    return true;
}

static hash_entry *allocate_entry(hash_table *table) {
    cell_store *cells = &table->cells;
    if (hash_entry *entry = cells->free_list) {
        cells->free_list = entry->next;
        return entry;
    }
    if (cells->carve == cells->carve_end && !add_cell_block(cells)) {
        return nullptr;
    }
    return cells->carve++;
}

static void free_entry(hash_table *table, hash_entry *entry) {
    entry->data = nullptr;
    entry->next = table->cells.free_list;
    table->cells.free_list = entry;
}

// The stored entry equal to entry (removed when remove is set), or null; *head
// is the bucket the hasher names.
static void *find_entry(hash_table *table, const void *entry, hash_entry **head, bool remove) {
    hash_entry *bucket = safe_hasher(table, entry);
    *head = bucket;
    if (!bucket->data) {
        return nullptr;
    }
    if (table->comparator(entry, bucket->data)) {
        void *data = bucket->data;
        if (remove) {
            if (bucket->next) {
                hash_entry *next = bucket->next;
                *bucket = *next;
                free_entry(table, next);
            } else {
                bucket->data = nullptr;
            }
        }
        return data;
    }
    for (hash_entry *cursor = bucket; cursor->next; cursor = cursor->next) {
        if (table->comparator(entry, cursor->next->data)) {
            void *data = cursor->next->data;
            if (remove) {
                hash_entry *next = cursor->next;
                cursor->next = next->next;
                free_entry(table, next);
            }
            return data;
        }
    }
    return nullptr;
}

void *hash_table_lookup(const hash_table *table, const void *entry) {
    const hash_entry *bucket = safe_hasher(table, entry);
    if (!bucket->data) {
        return nullptr;
    }
    for (const hash_entry *cursor = bucket; cursor; cursor = cursor->next) {
        if (table->comparator(entry, cursor->data)) {
            return cursor->data;
        }
    }
    return nullptr;
}

// Moves one entry into its bucket of dst, head. A cell that carried it (or null
// for an old head) is relinked or released. False when a needed cell cannot be
// had; nothing moved.
static bool move_entry_to(hash_table *dst, hash_entry *head, void *data, hash_entry *cell) {
    if (head->data) {
        if (!cell) {
            cell = allocate_entry(dst);
            if (!cell) {
                return false;
            }
            cell->data = data;
        }
        cell->next = head->next;
        head->next = cell;
    } else {
        head->data = data;
        dst->n_buckets_used++;
        if (cell) {
            free_entry(dst, cell);
        }
    }
    return true;
}

static bool move_entry(hash_table *dst, void *data, hash_entry *cell) {
    return move_entry_to(dst, safe_hasher(dst, data), data, cell);
}

// The entries of a table in bucket order (head, then chain), each with the
// bucket of dst it goes to, computed a few entries ahead so that the memory of
// those buckets is already on its way when the entry is moved.
class transfer_queue {
  public:
    struct item {
        void *data;
        hash_entry *cell;   // null for a head
        hash_entry *bucket; // the source bucket
        hash_entry *target;
    };

    transfer_queue(const hash_table *dst, hash_table *src)
        : dst(dst), scan(src->bucket), limit(src->bucket_limit) {
        while (count < depth && fetch(ring[(first + count) % depth])) {
            count++;
        }
    }

    // The next entry to move, or false at the end.
    bool next(item *out) {
        if (count == 0) {
            return false;
        }
        *out = ring[first];
        if (fetch(ring[first])) {
            first = (first + 1) % depth;
        } else {
            first = (first + 1) % depth;
            count--;
        }
        return true;
    }

  private:
    static constexpr size_t depth = 16;
    static constexpr ptrdiff_t cell_distance = 32;
    const hash_table *dst;
    hash_entry *scan;
    const hash_entry *limit;
    hash_entry *chain = nullptr; // next overflow cell of the bucket before scan
    hash_entry *chain_bucket = nullptr;
    item ring[depth];
    size_t first = 0;
    size_t count = 0;

    bool fetch(item &slot) {
        if (chain) {
            slot = {chain->data, chain, chain_bucket, nullptr};
            chain = chain->next;
            if (chain) {
                __builtin_prefetch(chain);
            }
        } else {
            while (scan < limit && !scan->data) {
                scan++;
            }
            if (scan == limit) {
                return false;
            }
            slot = {scan->data, nullptr, scan, nullptr};
            chain = scan->next;
            chain_bucket = scan;
            // Overflow cells lie anywhere in memory: ask early for those a little ahead.
            if (limit - scan > cell_distance && scan[cell_distance].next) {
                __builtin_prefetch(scan[cell_distance].next);
            }
            scan++;
        }
        slot.target = safe_hasher(dst, slot.data);
        __builtin_prefetch(slot.target, 1);
        return true;
    }
};

// Moves every entry of src into dst, per bucket head first, then its chain.
// False when out of memory; the bucket whose head could not move is intact.
static bool transfer_forward(hash_table *dst, hash_table *src) {
    transfer_queue queue(dst, src);
    transfer_queue::item item;
    while (queue.next(&item)) {
        if (!move_entry_to(dst, item.target, item.data, item.cell)) {
            return false; // only a head needs a new cell
        }
        if (!item.cell) {
            // The chain was read by the queue already and never fails to move.
            item.bucket->data = nullptr;
            item.bucket->next = nullptr;
            src->n_buckets_used--;
        }
    }
    return true;
}

// Moves every entry of src back into dst: cell-carried entries first, then the
// heads, so that every cell the heads need has already been released.
static void transfer_back(hash_table *dst, hash_table *src) {
    for (hash_entry *bucket = src->bucket; bucket < src->bucket_limit; bucket++) {
        for (hash_entry *cursor = bucket->next, *next; cursor; cursor = next) {
            next = cursor->next;
            move_entry(dst, cursor->data, cursor);
        }
        bucket->next = nullptr;
    }
    for (hash_entry *bucket = src->bucket; bucket < src->bucket_limit; bucket++) {
        if (!bucket->data) {
            continue;
        }
        if (!move_entry(dst, bucket->data, nullptr)) {
            // cannot happen: see the comment at the top
            invariant_failed("hash_table_rehash", "moving back needs no new cell");
        }
        bucket->data = nullptr;
    }
}

bool hash_table_rehash(hash_table *table, size_t candidate) {
    // The new array is made as a new table would be: a tuning the caller broke
    // since the last check fails it (and is left to the next threshold check).
    if (!tuning_is_valid(table->tuning)) {
        return false;
    }
    hash_table new_table;
    new_table.tuning = table->tuning;
    new_table.n_buckets = compute_bucket_size(candidate, table->tuning);
    if (!new_table.n_buckets) {
        return false;
    }
    new_table.bucket = allocate_buckets(new_table.n_buckets);
    if (!new_table.bucket) {
        return false;
    }
    new_table.bucket_limit = new_table.bucket + new_table.n_buckets;
    new_table.n_buckets_used = 0;
    new_table.n_entries = table->n_entries;
    new_table.hasher = table->hasher;
    new_table.comparator = table->comparator;
    new_table.data_freer = table->data_freer;
    new_table.cells = table->cells;
    table->cells = empty_cell_store;

    size_t old_buckets_used = table->n_buckets_used;
    if (transfer_forward(&new_table, table)) {
        allocator.release(table->bucket);
        table->bucket = new_table.bucket;
        table->bucket_limit = new_table.bucket_limit;
        table->n_buckets = new_table.n_buckets;
        table->n_buckets_used = new_table.n_buckets_used;
        table->cells = new_table.cells;
        return true;
    }

    table->cells = new_table.cells;
    transfer_back(table, &new_table);
    CHECK_INVARIANT("hash_table_rehash", table->n_buckets_used == old_buckets_used);
    allocator.release(new_table.bucket);
    return false;
}

void *hash_table_insert(hash_table *table, void *entry) {
    CHECK_INVARIANT("hash_table_insert", entry != nullptr);
    hash_entry *bucket;
    if (void *stored = find_entry(table, entry, &bucket, false)) {
        return stored;
    }

    if (bucket->data) {
        hash_entry *cell = allocate_entry(table);
        if (!cell) {
            return nullptr;
        }
        cell->data = entry;
        cell->next = bucket->next;
        bucket->next = cell;
        table->n_entries++;
        return entry;
    }

    bucket->data = entry;
    table->n_entries++;
    table->n_buckets_used++;
    if (table->n_buckets_used > table->tuning->growth_threshold * table->n_buckets) {
        check_tuning(table);
        if (table->n_buckets_used > table->tuning->growth_threshold * table->n_buckets) {
            const hash_tuning *tuning = table->tuning;
            float candidate =
                tuning->size_is_bucket_count
                    ? table->n_buckets * tuning->growth_factor
                    : table->n_buckets * tuning->growth_factor * tuning->growth_threshold;
            if (candidate >= size_limit) {
                return nullptr;
            }
            if (!hash_table_rehash(table, static_cast<size_t>(candidate))) {
                return nullptr;
            }
        }
    }
    return entry;
}

void *hash_table_delete(hash_table *table, const void *entry) {
    hash_entry *bucket;
    void *data = find_entry(table, entry, &bucket, true);
    if (!data) {
        return nullptr;
    }
    table->n_entries--;
    if (!bucket->data) {
        table->n_buckets_used--;
        if (table->n_buckets_used < table->tuning->shrink_threshold * table->n_buckets) {
            check_tuning(table);
            if (table->n_buckets_used < table->tuning->shrink_threshold * table->n_buckets) {
                const hash_tuning *tuning = table->tuning;
                float candidate =
                    tuning->size_is_bucket_count
                        ? table->n_buckets * tuning->shrink_factor
                        : table->n_buckets * tuning->shrink_factor * tuning->growth_threshold;
                (void)hash_table_rehash(table, static_cast<size_t>(candidate));
            }
        }
    }
    return data;
}

void *hash_table_first(const hash_table *table) {
    if (table->n_entries == 0) {
        return nullptr;
    }
    for (const hash_entry *bucket = table->bucket; bucket < table->bucket_limit; bucket++) {
        if (bucket->data) {
            return bucket->data;
        }
    }
    invariant_failed("hash_table_first", "a counted entry is found");
}

void *hash_table_next(const hash_table *table, const void *entry) {
    const hash_entry *bucket = safe_hasher(table, entry);
    for (const hash_entry *cursor = bucket; cursor; cursor = cursor->next) {
        if (cursor->data == entry && cursor->next) {
            return cursor->next->data;
        }
    }
    while (++bucket < table->bucket_limit) {
        if (bucket->data) {
            return bucket->data;
        }
    }
    return nullptr;
}

size_t hash_table_get_entries(const hash_table *table, void **array, size_t capacity) {
    size_t count = 0;
    for (const hash_entry *bucket = table->bucket; bucket < table->bucket_limit; bucket++) {
        if (!bucket->data) {
            continue;
        }
        for (const hash_entry *cursor = bucket; cursor; cursor = cursor->next) {
            if (count >= capacity) {
                return count;
            }
            array[count++] = cursor->data;
        }
    }
    return count;
}

size_t hash_table_for_each(const hash_table *table, hash_processor processor, void *user_data) {
    size_t count = 0;
    for (const hash_entry *bucket = table->bucket; bucket < table->bucket_limit; bucket++) {
        if (!bucket->data) {
            continue;
        }
        for (const hash_entry *cursor = bucket; cursor; cursor = cursor->next) {
            if (!processor(cursor->data, user_data)) {
                return count;
            }
            count++;
        }
    }
    return count;
}

void hash_table_clear(hash_table *table) {
    for (hash_entry *bucket = table->bucket; bucket < table->bucket_limit; bucket++) {
        if (!bucket->data) {
            continue;
        }
        for (hash_entry *cursor = bucket->next, *next; cursor; cursor = next) {
            next = cursor->next;
            if (table->data_freer) {
                table->data_freer(cursor->data);
            }
            free_entry(table, cursor);
        }
        if (table->data_freer) {
            table->data_freer(bucket->data);
        }
        bucket->data = nullptr;
        bucket->next = nullptr;
    }
    table->n_buckets_used = 0;
    table->n_entries = 0;
}

void hash_table_free(hash_table *table) {
    if (!table) {
        return;
    }
    if (table->data_freer && table->n_entries) {
        for (hash_entry *bucket = table->bucket; bucket < table->bucket_limit; bucket++) {
            if (bucket->data) {
                for (hash_entry *cursor = bucket; cursor; cursor = cursor->next) {
                    table->data_freer(cursor->data);
                }
            }
        }
    }
    for (hash_entry *block = table->cells.blocks, *next; block; block = next) {
        next = block->next;
        allocator.release(block);
    }
    allocator.release(table->bucket);
    allocator.release(table);
}

bool hash_table_check(const hash_table *table) {
    size_t used = 0;
    size_t entries = 0;
    for (const hash_entry *bucket = table->bucket; bucket < table->bucket_limit; bucket++) {
        if (!bucket->data) {
            if (bucket->next) {
                return false;
            }
            continue;
        }
        used++;
        for (const hash_entry *cursor = bucket; cursor; cursor = cursor->next) {
            if (!cursor->data || table->hasher(cursor->data, table->n_buckets) !=
                                     static_cast<size_t>(bucket - table->bucket)) {
                return false;
            }
            entries++;
        }
    }
    return used == table->n_buckets_used && entries == table->n_entries;
}

size_t hash_table_entry_count(const hash_table *table) {
    return table->n_entries;
}
size_t hash_table_bucket_count(const hash_table *table) {
    return table->n_buckets;
}
size_t hash_table_buckets_used(const hash_table *table) {
    return table->n_buckets_used;
}

size_t hash_table_max_bucket_length(const hash_table *table) {
    size_t longest = 0;
    for (const hash_entry *bucket = table->bucket; bucket < table->bucket_limit; bucket++) {
        if (!bucket->data) {
            continue;
        }
        size_t length = 0;
        for (const hash_entry *cursor = bucket; cursor; cursor = cursor->next) {
            length++;
        }
        if (length > longest) {
            longest = length;
        }
    }
    return longest;
}

void hash_table_print_statistics(const hash_table *table, FILE *stream) {
    fprintf(stream, "# entries:         %lu\n", static_cast<unsigned long>(table->n_entries));
    fprintf(stream, "# buckets:         %lu\n", static_cast<unsigned long>(table->n_buckets));
    fprintf(stream, "# buckets used:    %lu (%.2f%%)\n",
            static_cast<unsigned long>(table->n_buckets_used),
            100.0 * table->n_buckets_used / table->n_buckets);
    fprintf(stream, "max bucket length: %lu\n",
            static_cast<unsigned long>(hash_table_max_bucket_length(table)));
}

size_t hash_text(const char *text, size_t bucket_count) {
    size_t value = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
        value = (value * 31 + *p) % bucket_count;
    }
    return value;
}
