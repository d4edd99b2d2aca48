// The Python module `elf`: seven functions over ELF files, the exception
// `elf.error` and the ET_ constants. Only PyInit_elf is exported.
#include "host.h"
#include "inspect.h"
#include "queries.h"
#include "unresolved.h"

#include <algorithm>
#include <cstdint>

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

// Texts and tuples every inspection uses, made once when the module loads.
struct shared_objects {
    PyObject *abi = nullptr;
    PyObject *soname = nullptr;
    PyObject *no_version = nullptr;
    // The last ABI entry made, for the names it was made of: a run over the
    // files of one system sees the same few again and again.
    const char *abi_names[3] = {};
    PyObject *abi_entry = nullptr;
};

shared_objects shared;

[[nodiscard]] bool make_shared_objects() {
    shared.abi = PyUnicode_InternFromString("abi");
    shared.soname = PyUnicode_InternFromString("soname");
    shared.no_version = PyTuple_New(0);
    return shared.abi != nullptr && shared.soname != nullptr && shared.no_version != nullptr;
}

// A text, or None for a null one.
PyObject *text_or_none(const char *text) {
    return text == nullptr ? host_none() : host_text(text);
}

// A tuple of the one text.
PyObject *single_text(const char *key) {
    host_ref text(host_text(key));
    return text ? PyTuple_Pack(1, text.object) : nullptr;
}

// Objects made from the texts of one inspection, by where the texts lie in
// the file's string tables, which stay put until the descriptor is released:
// a library's name comes back once per version it is asked for.
struct text_cache {
    static constexpr size_t slots = 32;
    PyObject *(*make)(const char *);
    const char *keys[slots] = {};
    PyObject *values[slots] = {};

    explicit text_cache(PyObject *(*maker)(const char *)) : make(maker) {}
    text_cache(const text_cache &) = delete;
    text_cache &operator=(const text_cache &) = delete;
    ~text_cache() {
        clear();
    }

    void clear() {
        for (size_t slot = 0; slot < slots; ++slot) {
            Py_CLEAR(values[slot]);
            keys[slot] = nullptr;
        }
    }

    // A new reference to what `make` gives for the text, or null on failure.
    PyObject *object(const char *key) {
        size_t slot = (reinterpret_cast<uintptr_t>(key) >> 2) % slots;
        if (keys[slot] != key || values[slot] == nullptr) {
            PyObject *made = make(key);
            if (made == nullptr)
                return nullptr;
            Py_XDECREF(values[slot]);
            keys[slot] = key;
            values[slot] = made;
        }
        Py_INCREF(values[slot]);
        return values[slot];
    }
};

PyObject *abi_tuple(const dependency_entry &entry) {
    const char *names[3] = {entry.class_name, entry.os_name, entry.machine_name};
    if (shared.abi_entry == nullptr || !std::equal(names, names + 3, shared.abi_names)) {
        host_ref os(text_or_none(entry.os_name));
        host_ref class_name(host_text(entry.class_name));
        host_ref machine(host_text(entry.machine_name));
        if (!os || !class_name || !machine)
            return nullptr;
        host_ref system(PyTuple_Pack(2, os.object, machine.object));
        if (!system)
            return nullptr;
        PyObject *made = PyTuple_Pack(3, shared.abi, class_name.object, system.object);
        if (made == nullptr)
            return nullptr;
        Py_XDECREF(shared.abi_entry);
        shared.abi_entry = made;
        std::copy(names, names + 3, shared.abi_names);
    }
    Py_INCREF(shared.abi_entry);
    return shared.abi_entry;
}

// Names and version tuples of one object: the texts they were made from may
// be released with it.
struct entry_caches {
    text_cache names{text_or_none};
    text_cache versions{single_text};
};

PyObject *entry_tuple(const dependency_entry &entry, entry_caches &caches) {
    if (entry.is_abi)
        return abi_tuple(entry);
    host_ref name(caches.names.object(entry.name));
    if (!name)
        return nullptr;
    if (entry.version == nullptr)
        return PyTuple_Pack(3, shared.soname, name.object, shared.no_version);
    host_ref versions(caches.versions.object(entry.version));
    if (!versions)
        return nullptr;
    return PyTuple_Pack(3, shared.soname, name.object, versions.object);
}

// FNV-1a over an entry's texts, each with its end marked; a null text
// hashes apart from every string. Equal entries have equal texts.
uint64_t mix_text(uint64_t hash, const char *text) {
    constexpr uint64_t prime = 0x100000001b3;
    if (text == nullptr)
        return (hash ^ 0x100) * prime;
    for (const char *byte = text; *byte != 0; ++byte)
        hash = (hash ^ static_cast<unsigned char>(*byte)) * prime;
    return (hash ^ 0x1ff) * prime;
}

uint64_t entry_hash(const dependency_entry &entry) {
    uint64_t hash = 0xcbf29ce484222325;
    if (entry.is_abi)
        return mix_text(mix_text(mix_text(hash, entry.class_name), entry.os_name),
                        entry.machine_name);
    // The mark keeps an entry without a version apart from one whose
    // version is the empty text.
    return mix_text(mix_text(hash ^ (entry.version == nullptr ? 0x200 : 0x300), entry.name),
                    entry.version == nullptr ? "" : entry.version);
}

struct dependency_sets {
    host_unique_list requirements;
    host_unique_list provisions;
    entry_caches caches;
};

void start_object(void *context) {
    dependency_sets *sets = static_cast<dependency_sets *>(context);
    sets->caches.names.clear();
    sets->caches.versions.clear();
}

bool add_dependency(void *context, dependency_side side, const dependency_entry &entry) {
    dependency_sets *sets = static_cast<dependency_sets *>(context);
    host_unique_list &members =
        side == dependency_side::requirement ? sets->requirements : sets->provisions;
    return host_unique_append(members, entry_hash(entry), entry_tuple(entry, sets->caches));
}

// The frame of the functions that read a file: parses the path argument,
// opens it and hands its descriptor to query(elf), which gives the result.
template <typename Query> PyObject *with_input(PyObject *argument, Query query) {
    host_path path;
    if (!host_path_argument(argument, path))
        return nullptr;
    scan_input input;
    scan_result opened = scan_open(path.text, input);
    if (scan_failed(opened))
        return raise_scan_failure(opened);
    return query(input.elf);
}

// `value` (a new reference, or null with the exception set) when `result`
// is ok; otherwise raises what the scan reported and drops the value.
PyObject *answer(const scan_result &result, PyObject *value) {
    if (!scan_failed(result))
        return value;
    Py_XDECREF(value);
    return raise_scan_failure(result);
}

PyObject *module_inspect(PyObject *, PyObject *argument) {
    return with_input(argument, [](Elf *elf) -> PyObject * {
        dependency_sets sets;
        if (!sets.requirements.list || !sets.provisions.list)
            return nullptr;
        bool recognised;
        scan_result result =
            query_dependencies(elf, {&sets, start_object, add_dependency}, recognised);
        if (scan_failed(result))
            return raise_scan_failure(result);
        if (!recognised)
            return host_none();
        return PyTuple_Pack(2, sets.requirements.list.object, sets.provisions.list.object);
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
    host_path path;
    if (!host_path_argument(argument, path))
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
        if (names == nullptr)
            return nullptr;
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
    if (!module)
        return nullptr;
    if (shared.abi == nullptr && !make_shared_objects())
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
