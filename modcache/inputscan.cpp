// SPDX-License-Identifier: MIT
// inputscan: asks every input-method module which contexts it provides and prints the
// input-method modules file that the toolkit reads.  The cache goes to standard output; the
// exit status tells whether every module could be queried.

#include <glib.h>
#include <gmodule.h>
#include <gtk/gtk.h>
#include <gtk/gtkimmodule.h>
#include <pango/pango.h>

#include "cache_output.h"
#include "module_scan.h"

#include <iterator>

namespace {

constexpr int toolkit_major = 2;
constexpr int toolkit_minor = 12;
constexpr int toolkit_micro = 3;

// The list is called; the others must exist but are never called.
constexpr const char *entry_points[] = {"im_module_list", "im_module_init", "im_module_exit",
                                        "im_module_create"};
using im_list_function = void (*)(const GtkIMContextInfo ***contexts, guint *n_contexts);

// A text as one field of the modules file: quoted, newlines and quotes escaped, then a blank.
void print_field(const char *text) {
    GString *escaped = g_string_new(nullptr);
    for (const char *p = text_or_empty(text); *p; p++) {
        switch (*p) {
        case '\n':
            g_string_append(escaped, "\\n");
            break;
        case '"':
            g_string_append(escaped, "\\\"");
            break;
        default:
            g_string_append_c(escaped, *p);
        }
    }
    cache_printf("\"%s\" ", escaped->str);
    g_string_free(escaped, TRUE);
}

// Opens one module and prints its entry: the path line, a line per context, an empty line.
// Returns false when the module does not load or lacks an entry point (reported on standard
// error).
[[nodiscard]] bool query_module(const char *directory, const char *name) {
    char *path = module_path(directory, name);
    module_file file;
    const char *reason;
    GModule *module = open_module(path, static_cast<GModuleFlags>(0), &file, &reason);
    if (!module) {
        report("Cannot load module %s: %s\n", path, reason);
        report("%s does not export GTK+ IM module API: %s\n", path, reason);
        g_free(path);
        return false;
    }

    gpointer symbols[std::size(entry_points)] = {};
    if (!find_entry_points(module, entry_points, symbols)) {
        report("%s does not export GTK+ IM module API: %s\n", path,
               loader_message(file, g_module_error(), path));
        g_free(path);
        close_module(module, &file);
        return false;
    }

    print_field(path);
    cache_printf("\n");

    const GtkIMContextInfo **contexts = nullptr;
    guint n_contexts = 0;
    reinterpret_cast<im_list_function>(symbols[0])(&contexts, &n_contexts);
    for (guint i = 0; contexts && i < n_contexts; i++) {
        const GtkIMContextInfo *info = contexts[i];
        if (!info) {
            continue;
        }
        print_field(info->context_id);
        print_field(info->context_name);
        print_field(info->domain);
        print_field(info->domain_dirname);
        print_field(info->default_locales);
        cache_printf("\n");
    }
    cache_printf("\n");

    g_free(path);
    close_module(module, &file);
    return true;
}

// The toolkit's own rule: any name ending in ".so", the bare ".so" included.
bool is_module_name(const char *name) {
    return g_str_has_suffix(name, ".so");
}

// Scans each directory of the toolkit's module path once, at its first occurrence.  Returns
// false when any module found failed.
[[nodiscard]] bool query_module_path() {
    char *module_path = gtk_rc_get_im_module_path();
    cache_printf("# ModulesPath = %s\n#\n", text_or_empty(module_path));
    char **directories = pango_split_file_list(text_or_empty(module_path));

    bool all_queried = true;
    GHashTable *directories_done = g_hash_table_new(g_str_hash, g_str_equal);
    for (char **directory = directories; *directory; directory++) {
        if (g_hash_table_lookup(directories_done, *directory)) {
            continue;
        }
        all_queried = query_directory(*directory, is_module_name, query_module) && all_queried;
        g_hash_table_insert(directories_done, *directory, *directory);
    }
    g_hash_table_destroy(directories_done);
    g_strfreev(directories);
    g_free(module_path);
    return all_queried;
}

} // namespace

int main(int argc, char **argv) {
    cache_output_begin(invocation_name(argc, argv, "inputscan"));
    // Unlike the image cache's header, this one names the program as typed, path and all.
    const char *program = argc > 0 && argv[0] ? argv[0] : "inputscan";
    cache_printf("# GTK+ Input Method Modules file\n# Automatically generated file, do not edit\n"
                 "# Created by %s from gtk+-%d.%d.%d\n#\n",
                 program, toolkit_major, toolkit_minor, toolkit_micro);

    bool all_queried =
        argc > 1 ? query_names(argc - 1, argv + 1, query_module) : query_module_path();
    return cache_output_end(all_queried ? 0 : 1);
}
