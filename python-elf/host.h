// SPDX-License-Identifier: MIT
// The thin layer between the module and the Python 3 interpreter: the few
// pieces of its stable interface the module needs, in the shapes the module's
// functions think in (one path argument, file-name texts, dictionaries used
// as sets, errors raised from a message or a system error number).
#pragma once

#define PY_SSIZE_T_CLEAN
#define Py_LIMITED_API 0x030B0000
#include <Python.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

// An owned reference, dropped on every path out of a scope.
struct host_ref {
    PyObject *object = nullptr;

    host_ref() = default;
    explicit host_ref(PyObject *owned) : object(owned) {}
    host_ref(const host_ref &) = delete;
    host_ref &operator=(const host_ref &) = delete;
    ~host_ref() {
        Py_XDECREF(object);
    }

    explicit operator bool() const {
        return object != nullptr;
    }
    // Hands the reference to the caller.
    PyObject *release() {
        PyObject *owned = object;
        object = nullptr;
        return owned;
    }
};

// The single path argument of a module function: str, bytes or a path-like
// object, encoded the way the interpreter encodes file names.
struct host_path {
    host_ref bytes;
    const char *text = nullptr;
};

// Converts the single argument of a function (the interpreter has checked
// that there is exactly one) into `path`. False with the interpreter's
// TypeError or ValueError set.
[[nodiscard]] bool host_path_argument(PyObject *argument, host_path &path);

// A text decoded from file-system bytes (undecodable bytes are kept as
// surrogates, so encoding it again gives the same bytes). Null on failure.
[[nodiscard]] PyObject *host_text(std::string_view bytes);

[[nodiscard]] PyObject *host_none();
[[nodiscard]] PyObject *host_bool(bool value);
[[nodiscard]] PyObject *host_int(long long value);

// These set the exception and return null, so a function can end with them.
PyObject *host_raise(PyObject *type, const char *message);
// OSError of the subclass that matches the error number, errno attribute set.
PyObject *host_raise_os_error(int error_number);
PyObject *host_raise_no_memory();

// A list that holds each member once, in the order first added. Members are
// found again by a hash the caller gives, which must be equal for equal
// members; those with equal hashes are compared by the interpreter.
struct host_unique_list {
    struct slot {
        uint64_t hash;
        Py_ssize_t index; // in list; -1 for an empty slot
    };
    static constexpr size_t inline_slots = 64;

    host_ref list;
    slot *slots = inline_table;
    size_t capacity = inline_slots; // a power of two
    slot inline_table[inline_slots];

    host_unique_list();
    host_unique_list(const host_unique_list &) = delete;
    host_unique_list &operator=(const host_unique_list &) = delete;
    ~host_unique_list();
};

// Appends `item` (a new reference, consumed; null fails) unless an equal
// member is there. False with the exception set on failure, the list as it
// was.
[[nodiscard]] bool host_unique_append(host_unique_list &members, uint64_t hash, PyObject *item);

// Appends a new reference to a list and drops it; false on failure.
[[nodiscard]] bool host_list_append(PyObject *list, PyObject *item);
