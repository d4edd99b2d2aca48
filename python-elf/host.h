// The thin layer between the module and the Python 3 interpreter: the few
// pieces of its stable interface the module needs, in the shapes the module's
// functions think in (one path argument, file-name texts, dictionaries used
// as sets, errors raised from a message or a system error number).
#pragma once

#define PY_SSIZE_T_CLEAN
#define Py_LIMITED_API 0x030B0000
#include <Python.h>

#include <cstddef>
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

// A dictionary used as a set: the key is stored with None as its value. The
// key reference is consumed; false with the exception set on failure.
[[nodiscard]] bool host_set_add(PyObject *set, PyObject *key);
// The keys of such a set as a new list, in insertion order.
[[nodiscard]] PyObject *host_set_members(PyObject *set);

// Appends a new reference to a list and drops it; false on failure.
[[nodiscard]] bool host_list_append(PyObject *list, PyObject *item);
