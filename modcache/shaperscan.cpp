// SPDX-License-Identifier: MIT
// shaperscan: asks every text-shaping module which engines it provides and prints the modules
// file that the text-layout library reads at start-up.  The cache goes to standard output.

#include <glib.h>
#include <glib-object.h>
#include <gmodule.h>
#include <pango/pango.h>

#include "cache_output.h"
#include "module_scan.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

// Still exported by the library, no longer declared by its headers.  The key lookup answers a
// newly allocated text or null; the library directory is the library's own static text.
extern "C" {
char *pango_config_key_get(const char *key);
const char *pango_get_lib_subdirectory(void);
}

namespace {

constexpr const char package_name[] = "pango";
constexpr const char package_version[] = "1.18.3";
constexpr const char module_version[] = "1.6.0";

// The list is called; the others must exist but are never called.
constexpr const char *entry_points[] = {"script_engine_list", "script_engine_init",
                                        "script_engine_exit", "script_engine_create"};
using engine_list_function = void (*)(PangoEngineInfo **engines, int *n_engines);
static_assert(sizeof(PangoScript) == sizeof(int), "script values are read as integers");

// The name as invoked, for messages.
const char *program_name = "shaperscan";

// Runs while the options are parsed, before any module: standard output is taken over here.
gboolean show_version(const gchar *, const gchar *, gpointer, GError **) {
    cache_output_begin(program_name);
    cache_printf("shaperscan (%s) %s\n", package_name, package_version);
    cache_printf("module interface version: %s\n", module_version);
    exit(cache_output_end(0));
}

// The reader splits fields at white space and takes backslashes as escapes, so such a path is
// written quoted and escaped.  Sets *quote to the quote text; the returned text is newly allocated.
char *path_text(const char *path, const char **quote) {
    bool needs_quoting = false;
    for (const char *p = path; *p; p++) {
        if (*p == '"' || *p == '\\' || g_ascii_isspace(*p)) {
            needs_quoting = true;
            break;
        }
    }
    if (!needs_quoting) {
        *quote = "";
        return g_strdup(path);
    }
    *quote = "\"";
    GString *text = g_string_new(nullptr);
    for (const char *p = path; *p; p++) {
        switch (*p) {
        case '"':
            g_string_append(text, "\\\"");
            break;
        case '\\':
            g_string_append(text, "\\\\");
            break;
        case '\n':
            g_string_append(text, "\\n");
            break;
        default:
            g_string_append_c(text, *p);
        }
    }
    return g_string_free(text, FALSE);
}

// Nickname of a script value; a value outside the enumeration is warned about and named as the
// enumeration's invalid code.  The enumeration class is taken once and kept for the run.
const char *script_nickname(int script) {
    static GEnumClass *script_class;
    if (!script_class) {
        script_class = static_cast<GEnumClass *>(g_type_class_ref(pango_script_get_type()));
    }
    GEnumValue *value = g_enum_get_value(script_class, script);
    if (!value) {
        g_log("Pango", G_LOG_LEVEL_WARNING, "Engine reported invalid script value %d\n", script);
        value = g_enum_get_value(script_class, PANGO_SCRIPT_INVALID_CODE);
    }
    return value ? value->value_nick : "";
}

void print_engine(const char *path, const PangoEngineInfo *engine) {
    const char *quote;
    char *text = path_text(path, &quote);
    cache_printf("%s%s%s %s %s %s", quote, text, quote, text_or_empty(engine->id),
                 text_or_empty(engine->engine_type), text_or_empty(engine->render_type));
    g_free(text);
    if (engine->scripts) {
        for (int i = 0; i < engine->n_scripts; i++) {
            const PangoEngineScriptInfo *script = &engine->scripts[i];
            // Modules may report any integer; read it as one, not as an enumerator.
            int value;
            memcpy(&value, &script->script, sizeof value);
            cache_printf(" %s:%s", script_nickname(value), text_or_empty(script->langs));
        }
    }
    cache_printf("\n");
}

// Opens one module, prints a line per engine it lists and closes it again.  A module that does
// not load or lacks an entry point is reported on standard error and skipped; a failure never
// changes the exit status, so the result is always true.
bool query_module(const char *directory, const char *name) {
    char *path = module_path(directory, name);
    module_file file;
    const char *reason;
    GModule *module = open_module(
        path, static_cast<GModuleFlags>(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL), &file, &reason);
    if (!module) {
        report("Cannot load module %s: %s\n", path, reason);
        report("%s does not export Pango module API\n", path);
        g_free(path);
        return true;
    }

    gpointer symbols[std::size(entry_points)] = {};
    if (!find_entry_points(module, entry_points, symbols)) {
        report("%s does not export Pango module API\n", path);
        g_free(path);
        close_module(module, &file);
        return true;
    }

    PangoEngineInfo *engines = nullptr;
    int n_engines = 0;
    reinterpret_cast<engine_list_function>(symbols[0])(&engines, &n_engines);
    if (engines) {
        for (int i = 0; i < n_engines; i++) {
            print_engine(path, &engines[i]);
        }
    }

    g_free(path);
    close_module(module, &file);
    return true;
}

// Every directory of the search path in order; one named twice is scanned twice, as the
// library itself reads them.
void query_directories() {
    char *search_path = pango_config_key_get("Pango/ModulesPath");
    if (!search_path) {
        search_path =
            g_build_filename(pango_get_lib_subdirectory(), module_version, "modules", nullptr);
    }
    cache_printf("# ModulesPath = %s\n#\n", search_path);
    char **directories = pango_split_file_list(search_path);
    g_free(search_path);
    for (char **directory = directories; *directory; directory++) {
        (void)query_directory(*directory, has_module_suffix, query_module);
    }
    g_strfreev(directories);
}

} // namespace

int main(int argc, char **argv) {
    program_name = invocation_name(argc, argv, program_name);
    GOptionEntry entries[] = {
        {"version", 0, G_OPTION_FLAG_NO_ARG, G_OPTION_ARG_CALLBACK,
         reinterpret_cast<gpointer>(show_version), "Show version numbers", nullptr},
        {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
    };
    GOptionContext *context = g_option_context_new("- [MODULE]...");
    g_option_context_add_main_entries(context, entries, nullptr);
    GError *error = nullptr;
    if (!g_option_context_parse(context, &argc, &argv, &error)) {
        if (error) {
            report("Parse option error: %s\n", error->message);
            g_error_free(error);
        } else {
            report("Parse option error\n");
        }
        g_option_context_free(context);
        return 1;
    }
    g_option_context_free(context);
    // GLib's help has gone to standard output by now; nothing else but the cache may.
    cache_output_begin(program_name);
    g_type_init();

    cache_printf("# Pango Modules file\n# Automatically generated file, do not edit\n#\n");
    if (argc > 1) {
        (void)query_names(argc - 1, argv + 1, query_module);
    } else {
        query_directories();
    }
    return cache_output_end(0);
}
