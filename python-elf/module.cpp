// The Python module `elf`: seven functions over ELF files, the exception
// `elf.error` and the ET_ constants. Only PyInit_elf is exported.
#include "host.h"
#include "inspect.h"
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

// A text, or None for a null one.
PyObject *text_or_none(const char *text) {
    return text == nullptr ? host_none() : host_text(text);
}

PyObject *entry_tuple(const dependency_entry &entry) {
    if (entry.is_abi) {
        host_ref os(text_or_none(entry.os_name));
        if (!os)
            return nullptr;
        return Py_BuildValue("(ss(Os))", "abi", entry.class_name, os.object, entry.machine_name);
    }
    host_ref name(text_or_none(entry.name));
    if (!name)
        return nullptr;
    if (entry.version == nullptr)
        return Py_BuildValue("(sO())", "soname", name.object);
    host_ref version(host_text(entry.version));
    if (!version)
        return nullptr;
    return Py_BuildValue("(sO(O))", "soname", name.object, version.object);
}

struct dependency_sets {
    host_ref requirements;
    host_ref provisions;
};

bool add_dependency(void *context, dependency_side side, const dependency_entry &entry) {
    dependency_sets *sets = static_cast<dependency_sets *>(context);
    PyObject *set =
        side == dependency_side::requirement ? sets->requirements.object : sets->provisions.object;
    return host_set_add(set, entry_tuple(entry));
}

// Parses the path argument and opens it; false with the exception set.
bool open_argument(PyObject *args, scan_input &input) {
    host_path path;
    if (!host_path_argument(args, path))
        return false;
    scan_result opened = scan_open(path.text, input);
    if (scan_failed(opened)) {
        raise_scan_failure(opened);
        return false;
    }
    return true;
}

PyObject *module_inspect(PyObject *, PyObject *args) {
    scan_input input;
    if (!open_argument(args, input))
        return nullptr;
    dependency_sets sets;
    sets.requirements.object = PyDict_New();
    sets.provisions.object = PyDict_New();
    if (!sets.requirements || !sets.provisions)
        return nullptr;
    bool recognised;
    scan_result result = query_dependencies(input.elf, {&sets, add_dependency}, recognised);
    if (scan_failed(result))
        return raise_scan_failure(result);
    if (!recognised)
        return host_none();
    host_ref requirements(host_set_members(sets.requirements.object));
    host_ref provisions(host_set_members(sets.provisions.object));
    if (!requirements || !provisions)
        return nullptr;
    return Py_BuildValue("(OO)", requirements.object, provisions.object);
}

// The frame of the functions that answer one truth value about a file.
PyObject *truth_query(PyObject *args, scan_result (*query)(Elf *, bool &)) {
    scan_input input;
    if (!open_argument(args, input))
        return nullptr;
    bool answer;
    scan_result result = query(input.elf, answer);
    if (scan_failed(result))
        return raise_scan_failure(result);
    return host_bool(answer);
}

PyObject *module_stripped(PyObject *, PyObject *args) {
    return truth_query(args, query_stripped);
}

PyObject *module_has_debug(PyObject *, PyObject *args) {
    return truth_query(args, query_debug);
}

PyObject *module_has_unresolved_symbols(PyObject *, PyObject *args) {
    host_path path;
    if (!host_path_argument(args, path))
        return nullptr;
    load_report report;
    scan_result result = load_check(path.text, report);
    if (scan_failed(result))
        return raise_scan_failure(result);
    if (report.out_of_memory)
        return host_raise_no_memory();
    if (report.loaded)
        return host_bool(false);
    return host_text({report.message, report.size});
}

PyObject *module_get_rpath(PyObject *, PyObject *args) {
    scan_input input;
    if (!open_argument(args, input))
        return nullptr;
    PyObject *run_path = nullptr;
    scan_result result = query_run_path(input.elf, {&run_path, keep_text});
    if (scan_failed(result))
        return raise_scan_failure(result);
    return run_path != nullptr ? run_path : host_none();
}

PyObject *module_get_dyn_sym(PyObject *, PyObject *args) {
    scan_input input;
    if (!open_argument(args, input))
        return nullptr;
    host_ref names(PyList_New(0));
    if (!names)
        return nullptr;
    scan_result result = query_dynamic_functions(input.elf, {names.object, append_text});
    if (scan_failed(result))
        return raise_scan_failure(result);
    return names.release();
}

PyObject *module_get_type(PyObject *, PyObject *args) {
    scan_input input;
    if (!open_argument(args, input))
        return nullptr;
    unsigned type;
    scan_result result = query_type(input.elf, type);
    if (scan_failed(result))
        return raise_scan_failure(result);
    return host_int(type);
}

// Each text starts with the signature the interpreter shows for the function
// (the part up to "--"); the rest is its documentation.
#define PATH_FUNCTION(name) name "($module, path, /)\n--\n\n"

PyMethodDef module_functions[] = {
    {"inspect", module_inspect, METH_VARARGS,
     PATH_FUNCTION("inspect") "inspect an ELF file for dependency information"},
    {"stripped", module_stripped, METH_VARARGS,
     PATH_FUNCTION("stripped") "returns whether or not an ELF file has been stripped"},
    {"hasDebug", module_has_debug, METH_VARARGS,
     PATH_FUNCTION("hasDebug") "returns whether or not an ELF file has debugging info"},
    {"hasUnresolvedSymbols", module_has_unresolved_symbols, METH_VARARGS,
     PATH_FUNCTION("hasUnresolvedSymbols") "returns whether or not an ELF file has unresolved "
                                           "symbols"},
    {"getRPATH", module_get_rpath, METH_VARARGS,
     PATH_FUNCTION("getRPATH") "returns the RPATH or RUNPATH set in an ELF file (if any)"},
    {"getDynSym", module_get_dyn_sym, METH_VARARGS,
     PATH_FUNCTION("getDynSym") "returns the list of dynamic symbols"},
    {"getType", module_get_type, METH_VARARGS,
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
    if (!module)
        return nullptr;
    if (module_error_type == nullptr) {
        module_error_type = PyErr_NewException("elf.error", PyExc_Exception, nullptr);
        if (module_error_type == nullptr)
            return nullptr;
    }
    if (PyModule_AddObjectRef(module.object, "error", module_error_type) != 0)
        return nullptr;
    static const struct {
        const char *name;
        long value;
    } types[] = {
        {"ET_NONE", ET_NONE}, {"ET_REL", ET_REL},   {"ET_EXEC", ET_EXEC},
        {"ET_DYN", ET_DYN},   {"ET_CORE", ET_CORE},
    };
    for (const auto &type : types)
        if (PyModule_AddIntConstant(module.object, type.name, type.value) != 0)
            return nullptr;
    elf_version(EV_CURRENT);
    return module.release();
}
