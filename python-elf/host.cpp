// SPDX-License-Identifier: MIT
#include "host.h"

#include <cerrno>
#include <cstdlib>

// Converts between the interpreter's objects and plain paths, texts and numbers, raises its
// exceptions, and keeps lists without duplicates. Such a list holds its members in order, while an
// open-addressing table beside it maps each member's hash to its position. An append makes room in
// the table, probes it, adds to the list and only then fills the slot it found.
bool host_path_argument(PyObject *argument, host_path &path) {
    PyObject *bytes = nullptr;
    // The converter accepts str, bytes and os.PathLike and rejects NUL bytes.
    if (PyUnicode_FSConverter(argument, &bytes) == 0) {
        return false;
    }
    // The path keeps the bytes object alive, since the text points into its buffer.
    path.bytes.object = bytes;
    path.text = PyBytes_AsString(bytes);
    return path.text != nullptr;
}

PyObject *host_text(std::string_view bytes) {
    return PyUnicode_DecodeFSDefaultAndSize(bytes.data(), static_cast<Py_ssize_t>(bytes.size()));
}

PyObject *host_none() {
    Py_INCREF(Py_None);
    return Py_None;
}

PyObject *host_bool(bool value) {
    return PyBool_FromLong(value ? 1 : 0);
}

PyObject *host_int(long long value) {
    return PyLong_FromLongLong(value);
}

PyObject *host_raise(PyObject *type, const char *message) {
    PyErr_SetString(type, message);
    return nullptr;
}

PyObject *host_raise_os_error(int error_number) {
    // PyErr_SetFromErrno takes the error number from errno, not from an argument.
    errno = error_number;
    return PyErr_SetFromErrno(PyExc_OSError);
}

PyObject *host_raise_no_memory() {
    return PyErr_NoMemory();
}

// When PyList_New fails, the list stays null with the exception set, and a later append returns
// false.
host_unique_list::host_unique_list() : list(PyList_New(0)) {
    for (slot &empty : inline_table) {
        empty.index = -1;
    }
}

host_unique_list::~host_unique_list() {
    if (slots != inline_table) {
        std::free(slots);
    }
}

namespace {

// The slot holding a member equal to `item`, or the empty one where it would
// go; null with the exception set when a comparison failed.
host_unique_list::slot *find_member(host_unique_list &members, uint64_t hash, PyObject *item) {
    // The capacity is a power of two, so the mask wraps the probe: with 64 slots, hash 70 starts
    // at slot 6.
    size_t mask = members.capacity - 1;
    for (size_t index = hash & mask;; index = (index + 1) & mask) {
        host_unique_list::slot &candidate = members.slots[index];
        // Members are not removed from the table, so an empty slot proves that no equal member
        // lies further along.
        if (candidate.index < 0) {
            return &candidate;
        }
        if (candidate.hash != hash) {
            continue;
        }
        int same = PyObject_RichCompareBool(PyList_GetItem(members.list.object, candidate.index),
                                            item, Py_EQ);
        if (same < 0) {
            return nullptr;
        }
        if (same) {
            return &candidate;
        }
    }
}

// Doubles the table; false when memory ran out.
bool grow_members(host_unique_list &members) {
    size_t capacity = members.capacity * 2;
    auto *slots = static_cast<host_unique_list::slot *>(
        std::malloc(capacity * sizeof(host_unique_list::slot)));
    if (slots == nullptr) {
        return false;
    }
    for (size_t index = 0; index < capacity; ++index) {
        slots[index].index = -1;
    }
    for (size_t index = 0; index < members.capacity; ++index) {
        const host_unique_list::slot &old = members.slots[index];
        if (old.index < 0) {
            continue;
        }
        // The stored hash is enough to place a member again, without comparisons, as the members
        // already differ: hash 70 moves from slot 6 of 64 to slot 70 of 128.
        size_t place = old.hash & (capacity - 1);
        while (slots[place].index >= 0) {
            place = (place + 1) & (capacity - 1);
        }
        slots[place] = old;
    }
    // The inline table is part of the record and must not be freed.
    if (members.slots != members.inline_table) {
        std::free(members.slots);
    }
    members.slots = slots;
    members.capacity = capacity;
    return true;
}

} // namespace

bool host_unique_append(host_unique_list &members, uint64_t hash, PyObject *item) {
    host_ref owned(item);
    if (!owned || !members.list) {
        return false;
    }
    // At most half full, so that every probe soon meets an empty slot.
    Py_ssize_t size = PyList_Size(members.list.object);
    // Growing comes before the search because it would leave the found slot dangling. With 64
    // slots, the first growth comes when 32 members are held, even if the item is a duplicate.
    if (static_cast<size_t>(size + 1) * 2 > members.capacity && !grow_members(members)) {
        host_raise_no_memory();
        return false;
    }
    host_unique_list::slot *found = find_member(members, hash, item);
    if (found == nullptr) {
        return false;
    }
    if (found->index >= 0) {
        return true;
    }
    // The list takes its own reference; a failure here leaves the slot empty, so table and list
    // still agree.
    if (PyList_Append(members.list.object, item) != 0) {
        return false;
    }
    *found = {hash, size};
    return true;
}

bool host_list_append(PyObject *list, PyObject *item) {
    host_ref owned(item);
    if (!owned) {
        return false;
    }
    return PyList_Append(list, item) == 0;
}
