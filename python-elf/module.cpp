// The Python module `elf`: seven functions over ELF files, the exception
// `elf.error` and the ET_ constants. Only PyInit_elf is exported.
#include "host.h"
#include "inspect.h"
#include "queries.h"
#include "unresolved.h"

namespace {

PyObject *elf_error_type = nullptr;

// Raises what a failed scan reported; the sink has raised its own already.
PyObject *raise_scan_failure(const scan_result &result) {
    switch (result.status) {
    case scan_status::os_error:
        return host_raise_os_error(result.error_number);
    case scan_status::elf_error:
        return host_raise(elf_error_type, result.message);
    case scan_status::ok:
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

PyObject *elf_inspect_function(PyObject *, PyObject *args) {
    host_path path;
    if (!host_path_argument(args, path))
        return nullptr;
    dependency_sets sets;
    sets.requirements.object = PyDict_New();
    sets.provisions.object = PyDict_New();
    if (!sets.requirements || !sets.provisions)
        return nullptr;
    bool recognised;
    scan_result result = elf_inspect(path.text, {&sets, add_dependency}, recognised);
    if (result.status != scan_status::ok)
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
PyObject *truth_query(PyObject *args, scan_result (*query)(const char *, bool &)) {
    host_path path;
    if (!host_path_argument(args, path))
        return nullptr;
    bool answer;
    scan_result result = query(path.text, answer);
    if (result.status != scan_status::ok)
        return raise_scan_failure(result);
    return host_bool(answer);
}

PyObject *elf_stripped_function(PyObject *, PyObject *args) {
    return truth_query(args, elf_query_stripped);
}

PyObject *elf_has_debug_function(PyObject *, PyObject *args) {
    return truth_query(args, elf_query_debug);
}

PyObject *elf_has_unresolved_symbols_function(PyObject *, PyObject *args) {
    host_path path;
    if (!host_path_argument(args, path))
        return nullptr;
    load_report report;
    scan_result result = load_check(path.text, report);
    if (result.status != scan_status::ok)
        return raise_scan_failure(result);
    if (report.out_of_memory)
        return host_raise_no_memory();
    if (report.loaded)
        return host_bool(false);
    return host_text({report.message, report.size});
}

PyObject *elf_get_rpath_function(PyObject *, PyObject *args) {
    host_path path;
    if (!host_path_argument(args, path))
        return nullptr;
    PyObject *run_path = nullptr;
    scan_result result = elf_query_run_path(path.text, {&run_path, keep_text});
    if (result.status != scan_status::ok)
        return raise_scan_failure(result);
    return run_path != nullptr ? run_path : host_none();
}

PyObject *elf_get_dyn_sym_function(PyObject *, PyObject *args) {
    host_path path;
    if (!host_path_argument(args, path))
        return nullptr;
    host_ref names(PyList_New(0));
    if (!names)
        return nullptr;
    scan_result result = elf_query_dynamic_functions(path.text, {names.object, append_text});
    if (result.status != scan_status::ok)
        return raise_scan_failure(result);
    return names.release();
}

PyObject *elf_get_type_function(PyObject *, PyObject *args) {
    host_path path;
    if (!host_path_argument(args, path))
        return nullptr;
    unsigned type;
    scan_result result = elf_query_type(path.text, type);
    if (result.status != scan_status::ok)
        return raise_scan_failure(result);
    return host_int(type);
}

PyMethodDef elf_functions[] = {
    {"inspect", elf_inspect_function, METH_VARARGS,
     "inspect an ELF file for dependency information"},
    {"stripped", elf_stripped_function, METH_VARARGS,
     "returns whether or not an ELF file has been stripped"},
    {"hasDebug", elf_has_debug_function, METH_VARARGS,
     "returns whether or not an ELF file has debugging info"},
    {"hasUnresolvedSymbols", elf_has_unresolved_symbols_function, METH_VARARGS,
     "returns whether or not an ELF file has unresolved symbols"},
    {"getRPATH", elf_get_rpath_function, METH_VARARGS,
     "returns the RPATH or RUNPATH set in an ELF file (if any)"},
    {"getDynSym", elf_get_dyn_sym_function, METH_VARARGS, "returns the list of dynamic symbols"},
    {"getType", elf_get_type_function, METH_VARARGS,
     "returns the ELF type of the file (elf.ET_EXEC, elf.ET_DYN, etc)"},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef elf_module = {
    PyModuleDef_HEAD_INIT,
    "elf",
    "provides access to elf shared library dependencies",
    -1,
    elf_functions,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

} // namespace

extern "C" PyMODINIT_FUNC PyInit_elf() {
    host_ref module(PyModule_Create(&elf_module));
    if (!module)
        return nullptr;
    if (elf_error_type == nullptr) {
        elf_error_type = PyErr_NewException("elf.error", PyExc_Exception, nullptr);
        if (elf_error_type == nullptr)
            return nullptr;
    }
    if (PyModule_AddObjectRef(module.object, "error", elf_error_type) != 0)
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
