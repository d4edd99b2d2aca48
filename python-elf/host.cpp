#include "host.h"

#include <cerrno>

bool host_path_argument(PyObject *argument, host_path &path) {
    PyObject *bytes = nullptr;
    // The converter accepts str, bytes and os.PathLike and rejects NUL bytes.
    if (PyUnicode_FSConverter(argument, &bytes) == 0)
        return false;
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
    errno = error_number;
    return PyErr_SetFromErrno(PyExc_OSError);
}

PyObject *host_raise_no_memory() {
    return PyErr_NoMemory();
}

bool host_set_add(PyObject *set, PyObject *key) {
    host_ref owned(key);
    if (!owned)
        return false;
    return PyDict_SetItem(set, key, Py_None) == 0;
}

PyObject *host_set_members(PyObject *set) {
    return PyDict_Keys(set);
}

bool host_list_append(PyObject *list, PyObject *item) {
    host_ref owned(item);
    if (!owned)
        return false;
    return PyList_Append(list, item) == 0;
}
