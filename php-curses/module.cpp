// SPDX-License-Identifier: MIT
// The module frame: function table, resource types, globals, the constants a
// curses user expects, and the helpers shared by every function.
#include "php_ncurses.h"

#include "ext/standard/info.h"

#include <unordered_map>

#include "ncurses_arginfo.h"

ZEND_DECLARE_MODULE_GLOBALS(ncurses)

int le_ncurses_windows;
int le_ncurses_panels;
int ncurses_module_number;

// Uses of each curses window by resources and panels. Several resources can
// wrap one window (ncurses_panel_window), and a panel keeps showing its window
// after the script deleted the window's resource.
static std::unordered_map<WINDOW *, long> window_uses;

void window_hold(WINDOW *window) {
    ++window_uses[window];
}

void window_release(WINDOW *window) {
    auto found = window_uses.find(window);
    if (found == window_uses.end()) {
        return;
    }
    if (--found->second > 0) {
        return;
    }
    window_uses.erase(found);
    if (window != stdscr && window != curscr && window != newscr) {
        delwin(window);
    }
}

static void window_dtor(zend_resource *resource) {
    auto *cell = static_cast<window_cell *>(resource->ptr);
    if (!cell) {
        return;
    }
    window_release(cell->window);
    efree(cell);
    resource->ptr = nullptr;
}

static void panel_dtor(zend_resource *resource) {
    auto *cell = static_cast<panel_cell *>(resource->ptr);
    if (!cell) {
        return;
    }
    WINDOW *window = panel_window(cell->panel);
    del_panel(cell->panel);
    if (window) {
        window_release(window);
    }
    efree(cell);
    resource->ptr = nullptr;
}

bool ncurses_start_guard() {
    if (NCURSES_G(curses_started)) {
        return true;
    }
    // "ncruses" stays misspelt: it is the warning scripts have always matched.
    php_error_docref(
        nullptr, E_WARNING,
        "You must initialize ncruses via ncurses_init(), before calling any ncurses functions.");
    return false;
}

WINDOW *fetch_window_arg(zval *arg) {
    auto *cell = static_cast<window_cell *>(
        zend_fetch_resource(Z_RES_P(arg), "ncurses_window", le_ncurses_windows));
    return cell ? cell->window : nullptr;
}

PANEL *fetch_panel_arg(zval *arg) {
    auto *cell = static_cast<panel_cell *>(
        zend_fetch_resource(Z_RES_P(arg), "ncurses_panel", le_ncurses_panels));
    return cell ? cell->panel : nullptr;
}

zend_resource *make_window_resource(WINDOW *window) {
    auto *cell = static_cast<window_cell *>(emalloc(sizeof(window_cell)));
    cell->window = window;
    window_hold(window);
    return zend_register_resource(cell, le_ncurses_windows);
}

static PHP_GINIT_FUNCTION(ncurses) {
#if defined(COMPILE_DL_NCURSES) && defined(ZTS)
    ZEND_TSRMLS_CACHE_UPDATE();
#endif
    ncurses_globals->curses_started = 0;
}

static PHP_MINIT_FUNCTION(ncurses) {
    ncurses_module_number = module_number;
    le_ncurses_windows =
        zend_register_list_destructors_ex(window_dtor, nullptr, "ncurses_window", module_number);
    le_ncurses_panels =
        zend_register_list_destructors_ex(panel_dtor, nullptr, "ncurses_panel", module_number);
    register_ncurses_symbols(module_number);
    return SUCCESS;
}

// STDSCR and the line-drawing constants end with each request, so each request
// starts as not started and makes them again on its first ncurses_init.
static PHP_RINIT_FUNCTION(ncurses) {
#if defined(COMPILE_DL_NCURSES) && defined(ZTS)
    ZEND_TSRMLS_CACHE_UPDATE();
#endif
    NCURSES_G(curses_started) = 0;
    return SUCCESS;
}

// A script that ends (or dies) in curses mode must not leave the terminal raw.
static PHP_RSHUTDOWN_FUNCTION(ncurses) {
    if (stdscr && !isendwin()) {
        endwin();
    }
    return SUCCESS;
}

static PHP_MINFO_FUNCTION(ncurses) {
    php_info_print_table_start();
    php_info_print_table_header(2, "ncurses support", "enabled");
    php_info_print_table_row(2, "extension version", VARDEL_VERSION);
    php_info_print_table_row(2, "ncurses library version", curses_version());
    php_info_print_table_end();
}

zend_module_entry ncurses_module_entry = {
    STANDARD_MODULE_HEADER,
    "ncurses",
    ext_functions,
    PHP_MINIT(ncurses),
    nullptr,
    PHP_RINIT(ncurses),
    PHP_RSHUTDOWN(ncurses),
    PHP_MINFO(ncurses),
    VARDEL_VERSION,
    PHP_MODULE_GLOBALS(ncurses),
    PHP_GINIT(ncurses),
    nullptr,
    nullptr,
    STANDARD_MODULE_PROPERTIES_EX,
};

ZEND_GET_MODULE(ncurses)
