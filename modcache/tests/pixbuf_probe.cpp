// SPDX-License-Identifier: MIT
// Loads each image named on the command line through the image library and prints what it got,
// so that the tests can see which loader modules file the library read.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>

int main(int argc, char **argv) {
    for (GSList *formats = gdk_pixbuf_get_formats(), *format = formats; format;
         format = format->next) {
        gchar *name = gdk_pixbuf_format_get_name(static_cast<GdkPixbufFormat *>(format->data));
        printf("format %s\n", name);
        g_free(name);
        if (!format->next) {
            g_slist_free(formats);
        }
    }
    for (int i = 1; i < argc; i++) {
        GError *error = nullptr;
        GdkPixbuf *pixbuf = gdk_pixbuf_new_from_file(argv[i], &error);
        if (!pixbuf) {
            printf("failed %s: %s\n", argv[i], error ? error->message : "");
            g_clear_error(&error);
            continue;
        }
        printf("loaded %s %dx%d\n", argv[i], gdk_pixbuf_get_width(pixbuf),
               gdk_pixbuf_get_height(pixbuf));
        g_object_unref(pixbuf);
    }
    return 0;
}
