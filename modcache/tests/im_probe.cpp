// SPDX-License-Identifier: MIT
// A toolkit program that lists the input methods the toolkit offers (the context ids behind the
// input-method menu), then creates the context of each id named on the command line and prints
// the type the toolkit made for it.  Needs a display.

#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char **argv) {
    if (!gtk_init_check(&argc, &argv)) {
        fprintf(stderr, "im_probe: cannot open the display\n");
        return 2;
    }
    GtkIMContext *context = gtk_im_multicontext_new();
    GtkIMMulticontext *multi = GTK_IM_MULTICONTEXT(context);
    GtkWidget *menu = gtk_menu_new();
    gtk_im_multicontext_append_menuitems(multi, GTK_MENU_SHELL(menu));
    GList *items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList *item = items; item; item = item->next) {
        auto id =
            static_cast<const char *>(g_object_get_data(G_OBJECT(item->data), "gtk-context-id"));
        GtkWidget *label = gtk_bin_get_child(GTK_BIN(item->data));
        printf("offers %s \"%s\"\n", id ? id : "(none)",
               GTK_IS_LABEL(label) ? gtk_label_get_text(GTK_LABEL(label)) : "");
    }
    g_list_free(items);

    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_realize(window);
    gtk_im_context_set_client_window(context, window->window);
    for (int i = 1; i < argc; i++) {
        gtk_im_multicontext_set_context_id(multi, argv[i]);
        gtk_im_context_focus_in(context);
        printf("created %s %s\n", argv[i],
               multi->slave ? G_OBJECT_TYPE_NAME(multi->slave) : "(none)");
        gtk_im_context_focus_out(context);
    }
    gtk_im_context_set_client_window(context, nullptr);
    g_object_unref(context);
    gtk_widget_destroy(window);
    gtk_widget_destroy(menu);
    return 0;
}
