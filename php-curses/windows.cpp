// SPDX-License-Identifier: MIT
// Windows, pads and panels as PHP resources.
#include "shapes.h"

// Serves a script's ncurses calls on windows, pads and panels: a typical function parses its
// arguments, turns the resource handle into a native pointer through a fetch macro, calls the
// library and returns its status or a new resource. Sizes are checked before a window or pad is
// created. A panel takes its own hold on its window, and its user pointer carries its resource
// number, so the neighbour lookups can find that same resource again. Closing a window or panel
// goes through its PHP resource.
ZEND_FUNCTION(ncurses_wstandout) {
    zval *handle;
    NC_PARSE("r", &handle);
    NC_FETCH_WINDOW(window, handle);
    wattrset(window, A_STANDOUT);
    RETURN_LONG(A_STANDOUT);
}

ZEND_FUNCTION(ncurses_wstandend) {
    zval *handle;
    NC_PARSE("r", &handle);
    NC_FETCH_WINDOW(window, handle);
    wattrset(window, A_NORMAL);
    RETURN_LONG(0);
}

ZEND_FUNCTION(ncurses_wattrset) {
    zval *handle;
    zend_long attributes;
    NC_PARSE("rl", &handle, &attributes);
    NC_FETCH_WINDOW(window, handle);
    wattrset(window, (int)attributes);
    // Hands back the requested attributes, not the library's status.
    RETURN_LONG(attributes);
}

NC_WIN_LONG(ncurses_wattron, wattr_on(window, (attr_t)a, nullptr))
NC_WIN_LONG(ncurses_wattroff, wattr_off(window, (attr_t)a, nullptr))
NC_WIN_LONG(ncurses_wcolor_set, wcolor_set(window, clamp_short(a), nullptr))
NC_WIN_LONG(ncurses_waddch, waddch(window, (chtype)a))

ZEND_FUNCTION(ncurses_waddstr) {
    zval *handle;
    char *text;
    size_t length;
    zend_long n = 0;
    NC_PARSE("rs|l", &handle, &text, &length, &n);
    NC_FETCH_WINDOW(window, handle);
    // A length of 0, which is also the default, becomes -1 and writes the whole string; 3 writes
    // at most three bytes.
    RETURN_LONG(waddnstr(window, text, n ? clamp_int(n) : -1));
}

ZEND_FUNCTION(ncurses_mvwaddstr) {
    zval *handle;
    zend_long y, x;
    char *text;
    size_t length;
    NC_PARSE("rlls", &handle, &y, &x, &text, &length);
    NC_FETCH_WINDOW(window, handle);
    // The move comes first, and a position outside the window returns -1 before any text is
    // written.
    if (wmove(window, clamp_int(y), clamp_int(x)) == ERR) {
        RETURN_LONG(-1);
    }
    RETURN_LONG(waddnstr(window, text, -1));
}

ZEND_FUNCTION(ncurses_wmove) {
    zval *handle, *y, *x;
    NC_PARSE("rzz", &handle, &y, &x);
    NC_FETCH_WINDOW(window, handle);
    // The coordinates are parsed as plain values and converted here, so a numeric string such as
    // "5" moves to 5.
    RETURN_LONG(wmove(window, clamp_int(zval_get_long(y)), clamp_int(zval_get_long(x))));
}

NC_WIN(ncurses_wgetch, wgetch(window))
NC_WIN_LONG2(ncurses_whline, draw_hline(window, (chtype)a, b))
NC_WIN_LONG2(ncurses_wvline, draw_vline(window, (chtype)a, b))

ZEND_FUNCTION(ncurses_wborder) {
    zval *handle;
    zend_long l, r, t, b, tl, tr, bl, br;
    NC_PARSE("rllllllll", &handle, &l, &r, &t, &b, &tl, &tr, &bl, &br);
    NC_FETCH_WINDOW(window, handle);
    RETURN_LONG(wborder(window, (chtype)l, (chtype)r, (chtype)t, (chtype)b, (chtype)tl, (chtype)tr,
                        (chtype)bl, (chtype)br));
}

NC_WIN(ncurses_wclear, wclear(window))
NC_WIN(ncurses_werase, werase(window))
NC_WIN(ncurses_wrefresh, wrefresh(window))
NC_WIN(ncurses_wnoutrefresh, wnoutrefresh(window))
NC_WIN_BOOL(ncurses_keypad, keypad(window, enable ? TRUE : FALSE))
NC_WIN_BOOL(ncurses_meta, meta(window, enable ? TRUE : FALSE))

// Writes two integers into by-reference arguments. The old values are read as
// integers first, as the other by-reference functions do, so an object there
// warns the same way.
static void assign_pair(zval *first, zend_long a, zval *second, zend_long b) {
    (void)zval_get_long(first);
    (void)zval_get_long(second);
    ZEND_TRY_ASSIGN_REF_LONG(first, a);
    ZEND_TRY_ASSIGN_REF_LONG(second, b);
}

ZEND_FUNCTION(ncurses_getmaxyx) {
    zval *handle, *y, *x;
    NC_PARSE("rzz", &handle, &y, &x);
    NC_FETCH_WINDOW(window, handle);
    assign_pair(y, getmaxy(window), x, getmaxx(window));
}

ZEND_FUNCTION(ncurses_getyx) {
    zval *handle, *y, *x;
    NC_PARSE("rzz", &handle, &y, &x);
    NC_FETCH_WINDOW(window, handle);
    assign_pair(y, getcury(window), x, getcurx(window));
}

ZEND_FUNCTION(ncurses_newwin) {
    zend_long rows, columns, y, x;
    NC_PARSE("llll", &rows, &columns, &y, &x);
    NC_START_GUARD();
    // Must run before the casts below, which would silently cut a value too large for an int.
    if (!window_fits(rows, columns, y, x)) {
        RETURN_FALSE;
    }
    WINDOW *window = newwin((int)rows, (int)columns, (int)y, (int)x);
    if (!window) {
        RETURN_FALSE;
    }
    RETURN_RES(make_window_resource(window));
}

ZEND_FUNCTION(ncurses_newpad) {
    zend_long rows, columns;
    NC_PARSE("ll", &rows, &columns);
    NC_START_GUARD();
    // A pad has no place on the screen, so only its size is tested and the position is passed as
    // 0, 0.
    if (!window_fits(rows, columns, 0, 0)) {
        RETURN_FALSE;
    }
    WINDOW *window = newpad((int)rows, (int)columns);
    if (!window) {
        RETURN_FALSE;
    }
    RETURN_RES(make_window_resource(window));
}

ZEND_FUNCTION(ncurses_delwin) {
    zval *handle;
    NC_PARSE("r", &handle);
    NC_FETCH_WINDOW(window, handle);
    (void)window;
    // Closing runs the resource's destructor at once, even while the script still holds the
    // handle; a later fetch of that handle no longer finds a live window.
    zend_list_close(Z_RES_P(handle));
    RETURN_TRUE;
}

NC_PAD_REFRESH(ncurses_pnoutrefresh, pnoutrefresh)
NC_PAD_REFRESH(ncurses_prefresh, prefresh)

ZEND_FUNCTION(ncurses_new_panel) {
    zval *handle;
    NC_PARSE("r", &handle);
    NC_FETCH_WINDOW(window, handle);
    PANEL *panel = new_panel(window);
    if (!panel) {
        RETURN_FALSE;
    }
    auto *cell = static_cast<panel_cell *>(emalloc(sizeof(panel_cell)));
    cell->panel = panel;
    // The panel keeps its window alive even when the window's resource goes.
    window_hold(window);
    zend_resource *resource = zend_register_resource(cell, le_ncurses_panels);
    // The user pointer holds the resource number, not an address. neighbour_panel reads it back to
    // get from a bare PANEL to its resource.
    set_panel_userptr(panel, reinterpret_cast<void *>(static_cast<intptr_t>(resource->handle)));
    RETURN_RES(resource);
}

ZEND_FUNCTION(ncurses_del_panel) {
    zval *handle;
    NC_PARSE("r", &handle);
    NC_FETCH_PANEL(panel, handle);
    (void)panel;
    zend_list_close(Z_RES_P(handle));
    RETURN_TRUE;
}

ZEND_FUNCTION(ncurses_panel_window) {
    zval *handle;
    NC_PARSE("r", &handle);
    NC_FETCH_PANEL(panel, handle);
    WINDOW *window = panel_window(panel);
    if (!window) {
        RETURN_FALSE;
    }
    // The window gets a resource made here, since the one the panel was created from may already
    // be closed.
    RETURN_RES(make_window_resource(window));
}

// The panel above or below another, or at the bottom or top of the stack for
// null, handed back as the very resource ncurses_new_panel made for it.
static void neighbour_panel(INTERNAL_FUNCTION_PARAMETERS, PANEL *(*neighbour)(const PANEL *)) {
    zval *handle = nullptr;
    NC_PARSE("r!", &handle);
    PANEL *from = nullptr;
    if (handle) {
        from = fetch_panel_arg(handle);
        if (!from) {
            RETURN_FALSE;
        }
    } else {
        NC_START_GUARD();
    }
    // With null, panel_above gives the bottom panel and panel_below the top one.
    PANEL *found = neighbour(from);
    if (!found) {
        RETURN_FALSE;
    }
    auto id = static_cast<zend_ulong>(reinterpret_cast<intptr_t>(panel_userptr(found)));
    zval *entry = zend_hash_index_find(&EG(regular_list), id);
    // The number alone is not enough: a closed resource loses its type, so the type must still be
    // that of a panel.
    if (!entry || Z_RES_P(entry)->type != le_ncurses_panels) {
        RETURN_FALSE;
    }
    // The list's entry is being shared with the script, and RETURN_RES adds no reference of its
    // own.
    GC_ADDREF(Z_RES_P(entry));
    RETURN_RES(Z_RES_P(entry));
}

ZEND_FUNCTION(ncurses_panel_above) {
    neighbour_panel(INTERNAL_FUNCTION_PARAM_PASSTHRU, panel_above);
}

ZEND_FUNCTION(ncurses_panel_below) {
    neighbour_panel(INTERNAL_FUNCTION_PARAM_PASSTHRU, panel_below);
}

ZEND_FUNCTION(ncurses_replace_panel) {
    zval *panel_handle, *window_handle;
    NC_PARSE("rr", &panel_handle, &window_handle);
    NC_FETCH_PANEL(panel, panel_handle);
    NC_FETCH_WINDOW(window, window_handle);
    // Has to be read before the replacement, after which panel_window would give the new window.
    WINDOW *old = panel_window(panel);
    int status = replace_panel(panel, window);
    // The holds move only when the window really changed. Replacing a window with itself leaves
    // the count alone, and the new window is held before the old one is let go.
    if (status == OK && old != window) {
        window_hold(window);
        if (old) {
            window_release(old);
        }
    }
    RETURN_LONG(status);
}

ZEND_FUNCTION(ncurses_move_panel) {
    zval *handle;
    zend_long y, x;
    NC_PARSE("rll", &handle, &y, &x);
    NC_FETCH_PANEL(panel, handle);
    RETURN_LONG(move_panel(panel, clamp_int(y), clamp_int(x)));
}

NC_PANEL(ncurses_top_panel, top_panel(panel))
NC_PANEL(ncurses_bottom_panel, bottom_panel(panel))
NC_PANEL(ncurses_show_panel, show_panel(panel))
NC_PANEL(ncurses_hide_panel, hide_panel(panel))

ZEND_FUNCTION(ncurses_update_panels) {
    NC_START_GUARD();
    update_panels();
}
