// SPDX-License-Identifier: MIT
// What the three cache generators do alike: naming a module's path, opening it safely,
// reporting, and querying the modules named on the command line or found in a directory.
// What differs stays in each program, because each framework's files and rules differ:
// which names count as modules (the image and text-layout libraries share one rule, kept
// here), whether a directory named twice is scanned twice, which program name the header
// shows, and the messages, which are each framework's own.
#pragma once

#include <glib.h>
#include <glib/gprintf.h>
#include <gmodule.h>

#include "module_check.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

inline const char *text_or_empty(const char *text) {
    return text ? text : "";
}

// Every diagnostic goes here: standard error, the bytes of file names as they are (GLib's
// print handler would convert them to the locale's character set).
G_GNUC_PRINTF(1, 2) inline void report(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    g_vfprintf(stderr, format, arguments);
    va_end(arguments);
}

// The name as invoked, or the fallback when the system gave none.
inline const char *invocation_name(int argc, char **argv, const char *fallback) {
    return argc > 0 && argv[0] && *argv[0] ? argv[0] : fallback;
}

// An absolute name as it is, otherwise joined to the directory (a relative directory
// gives a relative path). Newly allocated; free with g_free.
[[nodiscard]] inline char *module_path(const char *directory, const char *name) {
    return g_path_is_absolute(name) ? g_strdup(name) : g_build_filename(directory, name, nullptr);
}

// Opens a module with GModule, after checking that the loader can map it: a file cut short
// would kill the process inside the loader. On failure returns null and sets *reason to
// the check's reason or GModule's error text, valid until the next GModule call.
// GModule tries a name that does not exist with ".so" added, so that file is checked then; a
// libtool archive (".la") is a text naming the library, which GModule opens unchecked.
[[nodiscard]] inline GModule *open_module(const char *path, GModuleFlags flags,
                                          const char **reason) {
    char *completed = g_file_test(path, G_FILE_TEST_EXISTS)
                          ? nullptr
                          : g_strconcat(path, "." G_MODULE_SUFFIX, nullptr);
    const char *checked = completed ? completed : path;
    module_check check{module_fault::none, 0};
    if (!g_str_has_suffix(checked, ".la")) {
        check = module_check_file(checked);
    }
    g_free(completed);
    if (check.fault != module_fault::none) {
        *reason = module_fault_text(check);
        return nullptr;
    }
    GModule *module = g_module_open(path, flags);
    if (!module) {
        *reason = text_or_empty(g_module_error());
    }
    return module;
}

// Looks the module's entry points up in order, stopping at the first that is missing (GModule's
// error text then names it); each symbol found goes to the same place in `symbols`.
template <std::size_t count>
[[nodiscard]] bool find_entry_points(GModule *module, const char *const (&names)[count],
                                     gpointer (&symbols)[count]) {
    for (std::size_t i = 0; i < count; i++) {
        if (!g_module_symbol(module, names[i], &symbols[i])) {
            return false;
        }
    }
    return true;
}

// The image and text-layout libraries' rule for a module's file name: at least one byte
// before ".so", nothing after it.
inline bool has_module_suffix(const char *name) {
    size_t length = strlen(name);
    return length >= 4 && strcmp(name + length - 3, ".so") == 0;
}

// Queries one module found in or named against `directory`; false when it failed.
using query_function = bool (*)(const char *directory, const char *name);

// Module mode: every name in order, relative ones against the current directory.
// Returns false when any query failed; all are made in any case.
[[nodiscard]] inline bool query_names(int count, char **names, query_function query) {
    char *cwd = g_get_current_dir();
    bool all_queried = true;
    for (int i = 0; i < count; i++) {
        all_queried = query(cwd, names[i]) && all_queried;
    }
    g_free(cwd);
    return all_queried;
}

// Queries every entry of `directory` that `is_module` takes, in the order the directory
// yields them. A directory that cannot be opened is skipped without a message. Returns
// false when any query failed.
[[nodiscard]] inline bool query_directory(const char *directory, bool (*is_module)(const char *),
                                          query_function query) {
    GDir *dir = g_dir_open(directory, 0, nullptr);
    if (!dir) {
        return true;
    }
    bool all_queried = true;
    while (const char *name = g_dir_read_name(dir)) {
        if (is_module(name)) {
            all_queried = query(directory, name) && all_queried;
        }
    }
    g_dir_close(dir);
    return all_queried;
}
