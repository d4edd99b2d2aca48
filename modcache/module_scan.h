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

#include <cerrno>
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

// A loader's message about a module opened through its descriptor, naming the module's path
// instead; valid until the next call.
inline const char *loader_message(const module_file &file, const char *text, const char *path) {
    static char message[8192];
    return module_file_message(file, text_or_empty(text), path, message, sizeof message);
}

// True when the check failed because no file has that name.
inline bool no_such_file(const module_check &check) {
    return check.fault == module_fault::unreadable && check.error == ENOENT;
}

// Opens and checks the file that GModule would take for `path`: the path itself; when no
// file has that name, the path with ".so" added, whose name then goes to *completed (newly
// allocated). When neither exists but the path with ".la" added names a libtool archive,
// which GModule reads for its library's name, nothing is opened and *archive is set.
[[nodiscard]] inline module_check open_module_file(const char *path, module_file *file,
                                                   char **completed, bool *archive) {
    *completed = nullptr;
    *archive = g_str_has_suffix(path, ".la");
    if (*archive) {
        return module_check{module_fault::none, 0};
    }
    module_check check = module_file_open(path, file);
    if (!no_such_file(check)) {
        return check;
    }
    if (!g_str_has_suffix(path, "." G_MODULE_SUFFIX)) {
        char *with_suffix = g_strconcat(path, "." G_MODULE_SUFFIX, nullptr);
        module_check completed_check = module_file_open(with_suffix, file);
        if (!no_such_file(completed_check)) {
            *completed = with_suffix;
            return completed_check;
        }
        g_free(with_suffix);
    }
    char *with_archive_suffix = g_strconcat(path, ".la", nullptr);
    *archive = g_file_test(with_archive_suffix, G_FILE_TEST_IS_REGULAR);
    g_free(with_archive_suffix);
    return *archive ? module_check{module_fault::none, 0} : check;
}

// Opens a module with GModule, after checking that the loader can map it: a file cut short
// would kill the process inside the loader. The file is opened once, checked, and loaded
// through its descriptor, so that a file renamed over the name in between is never loaded
// unchecked. On failure returns null and sets *reason to the check's reason or GModule's
// error text, valid until the next call. *file is for close_module and loader_message.
// A libtool archive (".la") is a text naming the library, which GModule opens unchecked.
[[nodiscard]] inline GModule *open_module(const char *path, GModuleFlags flags, module_file *file,
                                          const char **reason) {
    char *completed;
    bool archive;
    module_check check = open_module_file(path, file, &completed, &archive);
    GModule *module = nullptr;
    if (check.fault != module_fault::none) {
        *reason = module_fault_text(check);
    } else if (archive) {
        module = g_module_open(path, flags);
        if (!module) {
            *reason = text_or_empty(g_module_error());
        }
    } else {
        module = g_module_open(file->load_name, flags);
        if (module) {
            module_file_loaded(file);
        } else {
            *reason = loader_message(*file, g_module_error(), completed ? completed : path);
            module_file_release(file);
        }
    }
    g_free(completed);
    return module;
}

// Closes a module that open_module opened.
inline void close_module(GModule *module, module_file *file) {
    g_module_close(module);
    module_file_release(file);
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
