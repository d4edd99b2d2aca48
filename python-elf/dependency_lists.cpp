// SPDX-License-Identifier: MIT
#include "dependency_lists.h"

#include <algorithm>
#include <cstdint>

// A text, or None for a null one.
PyObject *text_or_none(const char *text) {
    return text == nullptr ? host_none() : host_text(text);
}

// A tuple of the one text.
PyObject *single_text(const char *key) {
    host_ref text(host_text(key));
    return text ? PyTuple_Pack(1, text.object) : nullptr;
}

namespace {

// Texts and tuples every inspection uses, made once when the module loads.
struct shared_objects {
    PyObject *abi = nullptr;
    PyObject *soname = nullptr;
    PyObject *no_version = nullptr;
    // The last ABI entry made, for the names it was made of (the static
    // texts of the inspection's tables): a run over the files of one system
    // sees the same few again and again.
    const char *abi_names[3] = {};
    PyObject *abi_entry = nullptr;
};

shared_objects shared;

bool make_shared_objects() {
    shared.abi = PyUnicode_InternFromString("abi");
    shared.soname = PyUnicode_InternFromString("soname");
    shared.no_version = PyTuple_New(0);
    return shared.abi != nullptr && shared.soname != nullptr && shared.no_version != nullptr;
}

// A new reference to what the cache's maker gives for the text, made once
// for each place the text lies at; null on failure.
PyObject *cached(text_cache &cache, const char *key) {
    size_t slot = (reinterpret_cast<uintptr_t>(key) >> 2) % text_cache::slots;
    uint32_t bit = uint32_t{1} << slot;
    if ((cache.used & bit) == 0 || cache.keys[slot] != key) {
        PyObject *made = cache.make(key);
        if (made == nullptr) {
            return nullptr;
        }
        if (cache.used & bit) {
            Py_DECREF(cache.values[slot]);
        }
        cache.used |= bit;
        cache.keys[slot] = key;
        cache.values[slot] = made;
    }
    Py_INCREF(cache.values[slot]);
    return cache.values[slot];
}

void clear(text_cache &cache) {
    for (uint32_t used = cache.used; used != 0; used &= used - 1) {
        Py_DECREF(cache.values[__builtin_ctz(used)]);
    }
    cache.used = 0;
}

PyObject *abi_tuple(const dependency_entry &entry) {
    const char *names[3] = {entry.class_name, entry.os_name, entry.machine_name};
    if (shared.abi_entry == nullptr || !std::equal(names, names + 3, shared.abi_names)) {
        host_ref os(text_or_none(entry.os_name));
        host_ref class_name(host_text(entry.class_name));
        host_ref machine(host_text(entry.machine_name));
        if (!os || !class_name || !machine) {
            return nullptr;
        }
        host_ref system(PyTuple_Pack(2, os.object, machine.object));
        if (!system) {
            return nullptr;
        }
        PyObject *made = PyTuple_Pack(3, shared.abi, class_name.object, system.object);
        if (made == nullptr) {
            return nullptr;
        }
        Py_XDECREF(shared.abi_entry);
        shared.abi_entry = made;
        std::copy(names, names + 3, shared.abi_names);
    }
    Py_INCREF(shared.abi_entry);
    return shared.abi_entry;
}

PyObject *entry_tuple(const dependency_entry &entry, dependency_lists &lists) {
    if (entry.is_abi) {
        return abi_tuple(entry);
    }
    host_ref name(cached(lists.names, entry.name));
    if (!name) {
        return nullptr;
    }
    if (entry.version == nullptr) {
        return PyTuple_Pack(3, shared.soname, name.object, shared.no_version);
    }
    host_ref versions(cached(lists.versions, entry.version));
    if (!versions) {
        return nullptr;
    }
    return PyTuple_Pack(3, shared.soname, name.object, versions.object);
}

// FNV-1a over an entry's texts, each with its end marked; a null text
// hashes apart from every string. Equal entries have equal texts.
uint64_t mix_text(uint64_t hash, const char *text) {
    constexpr uint64_t prime = 0x100000001b3;
    if (text == nullptr) {
        return (hash ^ 0x100) * prime;
    }
    for (const char *byte = text; *byte != 0; ++byte) {
        hash = (hash ^ static_cast<unsigned char>(*byte)) * prime;
    }
    return (hash ^ 0x1ff) * prime;
}

uint64_t entry_hash(const dependency_entry &entry) {
    uint64_t hash = 0xcbf29ce484222325;
    if (entry.is_abi) {
        return mix_text(mix_text(mix_text(hash, entry.class_name), entry.os_name),
                        entry.machine_name);
    }
    // The mark keeps an entry without a version apart from one whose
    // version is the empty text.
    return mix_text(mix_text(hash ^ (entry.version == nullptr ? 0x200 : 0x300), entry.name),
                    entry.version == nullptr ? "" : entry.version);
}

void start_object(void *context) {
    dependency_lists *lists = static_cast<dependency_lists *>(context);
    clear(lists->names);
    clear(lists->versions);
}

bool add_dependency(void *context, dependency_side side, const dependency_entry &entry) {
    dependency_lists *lists = static_cast<dependency_lists *>(context);
    host_unique_list &members =
        side == dependency_side::requirement ? lists->requirements : lists->provisions;
    return host_unique_append(members, entry_hash(entry), entry_tuple(entry, *lists));
}

} // namespace

text_cache::~text_cache() {
    clear(*this);
}

bool dependency_lists_start() {
    return shared.abi != nullptr || make_shared_objects();
}

dependency_sink dependency_lists_sink(dependency_lists &lists) {
    return {&lists, start_object, add_dependency};
}
