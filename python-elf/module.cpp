// SPDX-License-Identifier: MIT
// The Python module `elf`: seven functions over ELF files, the exception
// `elf.error` and the ET_ constants. Only PyInit_elf is exported.
#include "dependency_lists.h"
#include "host.h"
#include "queries.h"
#include "unresolved.h"

namespace {

PyObject *module_error_type = nullptr;

// Raises what a failed scan reported; the sink has raised its own already.
PyObject *raise_scan_failure(const scan_result &result) {
    switch (result.status) {
    case scan_status::os_error:
        return host_raise_os_error(result.error_number);
    case scan_status::elf_error:
        return host_raise(module_error_type, result.message);
    case scan_status::ok:
    case scan_status::done:
    case scan_status::sink_failed:
        break;
    }
    return nullptr;
}

bool append_text(void *context, std::string_view text) {
    return host_list_append(static_cast<PyObject *>(context), host_text(text));
}

bool keep_text(void *context, std::string_view text) {
    PyObject **slot = static_cast<PyObject **>(context);
    *slot = host_text(text);
    return *slot != nullptr;
}

// The frame of the functions given a path: parses the argument and hands
// the path to body(path), which gives the result.
template <typename Body> PyObject *with_path(PyObject *argument, Body body) {
    host_path path;
    if (!host_path_argument(argument, path)) {
        return nullptr;
    }
    return body(path.text);
}

// The frame of the functions that read a file: opens the path argument and
// hands its descriptor to query(elf), which gives the result.
template <typename Query> PyObject *with_input(PyObject *argument, Query query) {
    return with_path(argument, [&query](const char *path) -> PyObject * {
        scan_input input;
        scan_result opened = scan_open(path, input);
        if (scan_failed(opened)) {
            return raise_scan_failure(opened);
        }
        return query(input.elf);
    });
}

// `value` (a new reference, or null with the exception set) when `result`
// is ok; otherwise raises what the scan reported and drops the value.
PyObject *answer(const scan_result &result, PyObject *value) {
    if (!scan_failed(result)) {
        return value;
    }
    Py_XDECREF(value);
    return raise_scan_failure(result);
}

PyObject *module_inspect(PyObject *, PyObject *argument) {
    return with_input(argument, [](Elf *elf) -> PyObject * {
        dependency_lists lists;
        if (!lists.requirements.list || !lists.provisions.list) {
            return nullptr;
        }
        bool recognised;
        scan_result result = query_dependencies(elf, dependency_lists_sink(lists), recognised);
        if (scan_failed(result)) {
            return raise_scan_failure(result);
        }
        if (!recognised) {
            return host_none();
        }
        return PyTuple_Pack(2, lists.requirements.list.object, lists.provisions.list.object);
    });
}

// The frame of the functions that answer one truth value about a file.
PyObject *truth_query(PyObject *argument, scan_result (*query)(Elf *, bool &)) {
    return with_input(argument, [query](Elf *elf) {
        bool found;
        scan_result result = query(elf, found);
        return answer(result, scan_failed(result) ? nullptr : host_bool(found));
    });
}

PyObject *module_stripped(PyObject *, PyObject *argument) {
    return truth_query(argument, query_stripped);
}

PyObject *module_has_debug(PyObject *, PyObject *argument) {
    return truth_query(argument, query_debug);
}

PyObject *module_has_unresolved_symbols(PyObject *, PyObject *argument) {
    return with_path(argument, [](const char *path) -> PyObject * {
        load_report report;
        scan_result result = load_check(path, report);
        if (scan_failed(result)) {
            return raise_scan_failure(result);
        }
        if (report.out_of_memory) {
            return host_raise_no_memory();
        }
        if (report.loaded) {
            return host_bool(false);
        }
        return host_text({report.message, report.size});
    });
}

PyObject *module_get_rpath(PyObject *, PyObject *argument) {
    return with_input(argument, [](Elf *elf) {
        PyObject *run_path = nullptr;
        scan_result result = query_run_path(elf, {&run_path, keep_text});
        return answer(result, run_path != nullptr ? run_path : host_none());
    });
}

PyObject *module_get_dyn_sym(PyObject *, PyObject *argument) {
    return with_input(argument, [](Elf *elf) -> PyObject * {
        PyObject *names = PyList_New(0);
        if (names == nullptr) {
            return nullptr;
        }
        return answer(query_dynamic_functions(elf, {names, append_text}), names);
    });
}

PyObject *module_get_type(PyObject *, PyObject *argument) {
    return with_input(argument, [](Elf *elf) {
        unsigned type = 0;
        scan_result result = query_type(elf, type);
        return answer(result, scan_failed(result) ? nullptr : host_int(type));
    });
}

// Each text starts with the signature the interpreter shows for the function
// (the part up to "--"); the rest is its documentation.
#define PATH_FUNCTION(name) name "($module, path, /)\n--\n\n"

PyMethodDef module_functions[] = {
    {"inspect", module_inspect, METH_O,
     PATH_FUNCTION("inspect") "inspect an ELF file for dependency information"},
    {"stripped", module_stripped, METH_O,
     PATH_FUNCTION("stripped") "returns whether or not an ELF file has been stripped"},
    {"hasDebug", module_has_debug, METH_O,
     PATH_FUNCTION("hasDebug") "returns whether or not an ELF file has debugging info"},
    {"hasUnresolvedSymbols", module_has_unresolved_symbols, METH_O,
     PATH_FUNCTION("hasUnresolvedSymbols") "returns whether or not an ELF file has unresolved "
                                           "symbols"},
    {"getRPATH", module_get_rpath, METH_O,
     PATH_FUNCTION("getRPATH") "returns the RPATH or RUNPATH set in an ELF file (if any)"},
    {"getDynSym", module_get_dyn_sym, METH_O,
     PATH_FUNCTION("getDynSym") "returns the list of dynamic symbols"},
    {"getType", module_get_type, METH_O,
     PATH_FUNCTION("getType") "returns the ELF type of the file (elf.ET_EXEC, elf.ET_DYN, etc)"},
    {nullptr, nullptr, 0, nullptr},
};

#undef PATH_FUNCTION

PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT,
    "elf",
    "provides access to elf shared library dependencies",
    -1,
    module_functions,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

} // namespace

extern "C" PyMODINIT_FUNC PyInit_elf() {
    host_ref module(PyModule_Create(&module_definition));
    if (!module) {
        return nullptr;
    }
    if (!dependency_lists_start()) {
        return nullptr;
    }
    if (module_error_type == nullptr) {
        module_error_type = PyErr_NewException("elf.error", PyExc_Exception, nullptr);
        if (module_error_type == nullptr) {
            return nullptr;
        }
    }
    if (PyModule_AddObjectRef(module.object, "error", module_error_type) != 0) {
        return nullptr;
    }
    static const struct {
        const char *name;
        long value;
    } types[] = {
        {"ET_NONE", ET_NONE}, {"ET_REL", ET_REL},   {"ET_EXEC", ET_EXEC},
        {"ET_DYN", ET_DYN},   {"ET_CORE", ET_CORE},
    };
    for (const auto &type : types) {
        if (PyModule_AddIntConstant(module.object, type.name, type.value) != 0) {
            return nullptr;
        }
    }
    elf_version(EV_CURRENT);
    return module.release();
}
