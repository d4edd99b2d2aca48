// SPDX-License-Identifier: MIT
// The copy engine's memory: the tables of names the caller's operands made
// or named, and what has been copied where.
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "alloc.h"
#include "copy.h"
#include "diagnostics.h"
#include "filename.h"
#include "hash.h"

namespace {

// --- name tables ---

size_t name_identity_hash(const void *entry, size_t n) {
    const name_identity *id = static_cast<const name_identity *>(entry);
    uint32_t h = 0;
    // Each step rotates h left by 9 bits and adds the next byte. The signed char cast makes bytes
    // above 127 count as negative on every platform, so the hash doesn't depend on plain char.
    for (const char *p = id->name; *p; p++) {
        h = (uint32_t)(int32_t)(signed char)*p + ((h << 9) | (h >> 23));
    }
    // The OR can go past n, so a second remainder is needed. Name "a" (97), inode 64 and 61
    // buckets give 97 % 61 = 36, 36 | 64 = 100, and bucket 39.
    uint64_t combined = (uint64_t)(h % n) | id->inode;
    return (size_t)(combined % n);
}

// The device isn't part of the hash, so files with the same inode number on different devices are
// told apart here.
bool name_identity_equal(const void *entry, const void *stored) {
    const name_identity *a = static_cast<const name_identity *>(entry);
    const name_identity *b = static_cast<const name_identity *>(stored);
    return a->inode == b->inode && a->device == b->device && same_file_name(a->name, b->name);
}

void name_identity_free(void *entry) {
    name_identity *id = static_cast<name_identity *>(entry);
    free(id->name);
    free(id);
}

// --- copy memory ---

struct copied_file {
    uint64_t inode;
    uint64_t device;
    // Destination path of the copy, owned by the entry; null in the stack probes used for
    // searching.
    char *name;
};

// One table for the whole process, as its interface says: hard links and
// directories are recognised across every copy of a run.
hash_table *copy_memory;

size_t copied_file_hash(const void *entry, size_t n) {
    return (size_t)(static_cast<const copied_file *>(entry)->inode % n);
}

// The name is left out on purpose: inode and device alone are the key, so a probe without a name
// finds the entry.
bool copied_file_equal(const void *entry, const void *stored) {
    const copied_file *a = static_cast<const copied_file *>(entry);
    const copied_file *b = static_cast<const copied_file *>(stored);
    return a->inode == b->inode && a->device == b->device;
}

void copied_file_free(void *entry) {
    copied_file *c = static_cast<copied_file *>(entry);
    free(c->name);
    free(c);
}

} // namespace

hash_table *name_table_create() {
    hash_table *table =
        hash_table_create(61, nullptr, name_identity_hash, name_identity_equal, name_identity_free);
    if (!table) {
        exit_out_of_memory();
    }
    return table;
}

void note_name(hash_table *table, const char *name, const struct stat *status) {
    if (!table) {
        return;
    }
    struct stat own;
    if (!status) {
        // Without a status the name itself is examined, not what a link points to. If that fails,
        // nothing is noted and nothing is reported.
        if (lstat(name, &own) != 0) {
            return;
        }
        status = &own;
    }
    name_identity *id = static_cast<name_identity *>(alloc_or_die(sizeof *id));
    id->name = strdup_or_die(name);
    id->inode = status->st_ino;
    id->device = status->st_dev;
    void *stored = hash_table_insert(table, id);
    if (!stored) {
        exit_out_of_memory();
    }
    // An equal entry was already there and stays; the new one was not taken over and must be
    // released here.
    if (stored != id) {
        name_identity_free(id);
    }
}

bool name_was_noted(const hash_table *table, const char *name, const struct stat *status) {
    if (!table) {
        return false;
    }
    // The probe borrows the caller's name, and the cast is sound because hashing and comparing
    // only read it. status must not be null here, unlike in note_name.
    name_identity probe{const_cast<char *>(name), (uint64_t)status->st_ino,
                        (uint64_t)status->st_dev};
    return hash_table_lookup(table, &probe) != nullptr;
}

// Must run before remember_copy, find_copy or forget_copy, which use the table without checking
// it.
void copy_memory_create() {
    copy_memory =
        hash_table_create(103, nullptr, copied_file_hash, copied_file_equal, copied_file_free);
    if (!copy_memory) {
        exit_out_of_memory();
    }
}

void copy_memory_free() {
    hash_table_free(copy_memory);
    copy_memory = nullptr;
}

// Returns null when the pair is new. If inode 7 on device 1 was remembered as "d/a", a later call
// with "d/b" returns "d/a" and leaves that entry unchanged. The returned string belongs to the
// table, so the caller must not free it or use it after the entry is forgotten.
const char *remember_copy(const char *dest, uint64_t inode, uint64_t device) {
    copied_file *c = static_cast<copied_file *>(alloc_or_die(sizeof *c));
    c->inode = inode;
    c->device = device;
    c->name = strdup_or_die(dest);
    void *stored = hash_table_insert(copy_memory, c);
    if (!stored) {
        exit_out_of_memory();
    }
    if (stored != c) {
        copied_file_free(c);
        return static_cast<copied_file *>(stored)->name;
    }
    return nullptr;
}

const char *find_copy(uint64_t inode, uint64_t device) {
    copied_file probe{inode, device, nullptr};
    void *stored = hash_table_lookup(copy_memory, &probe);
    return stored ? static_cast<copied_file *>(stored)->name : nullptr;
}

// The table hands the removed entry back, so it is freed here, which also ends the life of any
// name remember_copy or find_copy returned for it. An unknown pair is ignored.
void forget_copy(uint64_t inode, uint64_t device) {
    copied_file probe{inode, device, nullptr};
    void *stored = hash_table_delete(copy_memory, &probe);
    if (stored) {
        copied_file_free(stored);
    }
}
