// SPDX-License-Identifier: MIT
// imagescan: has every image loader describe its format and operations, checks the description
// and prints the loader modules file that the image library reads.  The cache goes to standard
// output.  Only the loader records are taken from the image library's headers; its library is
// not linked, the loaders bring it in themselves.

#define GDK_PIXBUF_ENABLE_BACKEND
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <gmodule.h>

#include "cache_output.h"
#include "module_scan.h"

#include <cstring>
#include <iterator>

namespace {

constexpr const char toolkit_version[] = "2.12.3";
constexpr const char default_loader_dir[] = "/usr/lib/gtk-2.0/2.10.0/loaders";
constexpr const char mask_characters[] = " !xzn*";

constexpr const char *entry_points[] = {"fill_info", "fill_vtable"};
using fill_info_function = void (*)(GdkPixbufFormat *info);
using fill_vtable_function = void (*)(GdkPixbufModule *module);

// Reason why a loader's description or operations are unusable, or null when they pass.
// The checks run in a fixed order and the first failure is the one reported.
const char *sanity_failure(const GdkPixbufFormat *info, const GdkPixbufModule *vtable) {
    for (const GdkPixbufModulePattern *pattern = info->signature; pattern && pattern->prefix;
         pattern++) {
        size_t length = strlen(pattern->prefix);
        if (length == 0) {
            return "empty pattern";
        }
        if (pattern->mask) {
            size_t mask_length = strlen(pattern->mask);
            if (mask_length != length) {
                return "mask length mismatch";
            }
            if (strspn(pattern->mask, mask_characters) < mask_length) {
                return "bad char in mask";
            }
        }
    }
    if (!vtable->load && !vtable->begin_load && !vtable->load_animation) {
        return "no load method implemented";
    }
    if (vtable->begin_load && (!vtable->stop_load || !vtable->load_increment)) {
        return "incremental loading support incomplete";
    }
    if ((info->flags & GDK_PIXBUF_FORMAT_WRITABLE) && !vtable->save) {
        return "loader claims to support saving but doesn't implement save";
    }
    return nullptr;
}

void print_escaped_field(const char *text) {
    char *escaped = g_strescape(text, "");
    cache_printf("\"%s\" ", escaped);
    g_free(escaped);
}

void print_text_list(char **texts) {
    for (char **text = texts; text && *text; text++) {
        cache_printf("\"%s\" ", *text);
    }
    cache_printf("\"\"\n");
}

void print_loader(const char *path, const GdkPixbufFormat *info) {
    cache_printf("\"%s\"\n", path);
    cache_printf("\"%s\" %u \"%s\" \"%s\"\n", text_or_empty(info->name), info->flags,
                 info->domain ? info->domain : "gtk20", text_or_empty(info->description));
    print_text_list(info->mime_types);
    print_text_list(info->extensions);
    for (const GdkPixbufModulePattern *pattern = info->signature; pattern && pattern->prefix;
         pattern++) {
        print_escaped_field(pattern->prefix);
        print_escaped_field(text_or_empty(pattern->mask));
        cache_printf("%d\n", pattern->relevance);
    }
    cache_printf("\n");
}

// Opens one loader, prints its entry when it passes the checks and closes it again.  Failures
// are reported on standard error and the loader is skipped; none changes the exit status, so
// the result is always true.
bool query_loader(const char *directory, const char *name) {
    char *path = module_path(directory, name);
    module_file file;
    const char *reason;
    GModule *module = open_module(path, static_cast<GModuleFlags>(0), &file, &reason);
    if (!module) {
        report("g_module_open() failed for %s: %s\n", path, reason);
        g_free(path);
        return true;
    }

    gpointer symbols[std::size(entry_points)] = {};
    if (!find_entry_points(module, entry_points, symbols)) {
        report("Cannot load loader %s\n", path);
        close_module(module, &file);
        g_free(path);
        return true;
    }

    GdkPixbufFormat *info = g_new0(GdkPixbufFormat, 1);
    GdkPixbufModule *vtable = g_new0(GdkPixbufModule, 1);
    vtable->module = module;
    reinterpret_cast<fill_info_function>(symbols[0])(info);
    reinterpret_cast<fill_vtable_function>(symbols[1])(vtable);

    if (const char *failure = sanity_failure(info, vtable)) {
        report("Loader sanity check failed for %s: %s\n", path, failure);
    } else {
        print_loader(path, info);
    }

    g_free(info);
    g_free(vtable);
    close_module(module, &file);
    g_free(path);
    return true;
}

// One directory, never a list: the image library reads one.
void query_loader_dir() {
    const char *directory = g_getenv("GDK_PIXBUF_MODULEDIR");
    if (!directory || !*directory) {
        directory = default_loader_dir;
    }
    cache_printf("# LoaderDir = %s\n#\n", directory);
    (void)query_directory(directory, has_module_suffix, query_loader);
}

} // namespace

int main(int argc, char **argv) {
    cache_output_begin(invocation_name(argc, argv, "imagescan"));
    // The header names GLib's program name, which nobody sets here: the fallback shows.
    const char *program = g_get_prgname();
    if (!program) {
        program = "imagescan";
    }
    cache_printf(
        "# GdkPixbuf Image Loader Modules file\n# Automatically generated file, do not edit\n"
        "# Created by %s from gtk+-%s\n#\n",
        program, toolkit_version);

    if (argc > 1) {
        (void)query_names(argc - 1, argv + 1, query_loader);
    } else {
        query_loader_dir();
    }
    // Loader failures never change the status; only a cache that could not be written does.
    return cache_output_end(0);
}
