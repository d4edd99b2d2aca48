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
    if (found == window_uses.end())
        return;
    if (--found->second > 0)
        return;
    window_uses.erase(found);
    if (window != stdscr && window != curscr && window != newscr)
        delwin(window);
}

static void window_dtor(zend_resource *resource) {
    auto *cell = static_cast<window_cell *>(resource->ptr);
    if (!cell)
        return;
    window_release(cell->window);
    efree(cell);
    resource->ptr = nullptr;
}

static void panel_dtor(zend_resource *resource) {
    auto *cell = static_cast<panel_cell *>(resource->ptr);
    if (!cell)
        return;
    WINDOW *window = panel_window(cell->panel);
    del_panel(cell->panel);
    if (window)
        window_release(window);
    efree(cell);
    resource->ptr = nullptr;
}

bool ncurses_start_guard() {
    if (NCURSES_G(curses_started))
        return true;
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

struct named_long {
    const char *name;
    zend_long value;
};

#define NC_CONST(prefix, name)                                                                     \
    { "NCURSES_" #prefix #name, prefix##name }

static const named_long fixed_constants[] = {
    NC_CONST(COLOR_, BLACK),
    NC_CONST(COLOR_, RED),
    NC_CONST(COLOR_, GREEN),
    NC_CONST(COLOR_, YELLOW),
    NC_CONST(COLOR_, BLUE),
    NC_CONST(COLOR_, MAGENTA),
    NC_CONST(COLOR_, CYAN),
    NC_CONST(COLOR_, WHITE),

    {"NCURSES_A_NORMAL", (zend_long)A_NORMAL},
    {"NCURSES_A_STANDOUT", (zend_long)A_STANDOUT},
    {"NCURSES_A_UNDERLINE", (zend_long)A_UNDERLINE},
    {"NCURSES_A_REVERSE", (zend_long)A_REVERSE},
    {"NCURSES_A_BLINK", (zend_long)A_BLINK},
    {"NCURSES_A_DIM", (zend_long)A_DIM},
    {"NCURSES_A_BOLD", (zend_long)A_BOLD},
    {"NCURSES_A_PROTECT", (zend_long)A_PROTECT},
    {"NCURSES_A_INVIS", (zend_long)A_INVIS},
    {"NCURSES_A_ALTCHARSET", (zend_long)A_ALTCHARSET},
    {"NCURSES_A_ITALIC", (zend_long)A_ITALIC},
    {"NCURSES_A_CHARTEXT", (zend_long)A_CHARTEXT},
    {"NCURSES_A_COLOR", (zend_long)A_COLOR},
    {"NCURSES_A_ATTRIBUTES", (zend_long)A_ATTRIBUTES},

    NC_CONST(KEY_, DOWN),
    NC_CONST(KEY_, UP),
    NC_CONST(KEY_, LEFT),
    NC_CONST(KEY_, RIGHT),
    NC_CONST(KEY_, HOME),
    NC_CONST(KEY_, END),
    NC_CONST(KEY_, BACKSPACE),
    NC_CONST(KEY_, DL),
    NC_CONST(KEY_, IL),
    NC_CONST(KEY_, DC),
    NC_CONST(KEY_, IC),
    NC_CONST(KEY_, EIC),
    NC_CONST(KEY_, CLEAR),
    NC_CONST(KEY_, EOS),
    NC_CONST(KEY_, EOL),
    NC_CONST(KEY_, SF),
    NC_CONST(KEY_, SR),
    NC_CONST(KEY_, NPAGE),
    NC_CONST(KEY_, PPAGE),
    NC_CONST(KEY_, STAB),
    NC_CONST(KEY_, CTAB),
    NC_CONST(KEY_, CATAB),
    NC_CONST(KEY_, ENTER),
    NC_CONST(KEY_, SRESET),
    NC_CONST(KEY_, RESET),
    NC_CONST(KEY_, PRINT),
    NC_CONST(KEY_, LL),
    NC_CONST(KEY_, A1),
    NC_CONST(KEY_, A3),
    NC_CONST(KEY_, B2),
    NC_CONST(KEY_, C1),
    NC_CONST(KEY_, C3),
    NC_CONST(KEY_, BTAB),
    NC_CONST(KEY_, BEG),
    NC_CONST(KEY_, CANCEL),
    NC_CONST(KEY_, CLOSE),
    NC_CONST(KEY_, COMMAND),
    NC_CONST(KEY_, COPY),
    NC_CONST(KEY_, CREATE),
    NC_CONST(KEY_, EXIT),
    NC_CONST(KEY_, FIND),
    NC_CONST(KEY_, HELP),
    NC_CONST(KEY_, MARK),
    NC_CONST(KEY_, MESSAGE),
    NC_CONST(KEY_, MOVE),
    NC_CONST(KEY_, NEXT),
    NC_CONST(KEY_, OPEN),
    NC_CONST(KEY_, OPTIONS),
    NC_CONST(KEY_, PREVIOUS),
    NC_CONST(KEY_, REDO),
    NC_CONST(KEY_, REFERENCE),
    NC_CONST(KEY_, REFRESH),
    NC_CONST(KEY_, REPLACE),
    NC_CONST(KEY_, RESTART),
    NC_CONST(KEY_, RESUME),
    NC_CONST(KEY_, SAVE),
    NC_CONST(KEY_, SBEG),
    NC_CONST(KEY_, SCANCEL),
    NC_CONST(KEY_, SCOMMAND),
    NC_CONST(KEY_, SCOPY),
    NC_CONST(KEY_, SCREATE),
    NC_CONST(KEY_, SDC),
    NC_CONST(KEY_, SDL),
    NC_CONST(KEY_, SELECT),
    NC_CONST(KEY_, SEND),
    NC_CONST(KEY_, SEOL),
    NC_CONST(KEY_, SEXIT),
    NC_CONST(KEY_, SFIND),
    NC_CONST(KEY_, SHELP),
    NC_CONST(KEY_, SHOME),
    NC_CONST(KEY_, SIC),
    NC_CONST(KEY_, SLEFT),
    NC_CONST(KEY_, SMESSAGE),
    NC_CONST(KEY_, SMOVE),
    NC_CONST(KEY_, SNEXT),
    NC_CONST(KEY_, SOPTIONS),
    NC_CONST(KEY_, SPREVIOUS),
    NC_CONST(KEY_, SPRINT),
    NC_CONST(KEY_, SREDO),
    NC_CONST(KEY_, SREPLACE),
    NC_CONST(KEY_, SRIGHT),
    NC_CONST(KEY_, SRSUME),
    NC_CONST(KEY_, SSAVE),
    NC_CONST(KEY_, SSUSPEND),
    NC_CONST(KEY_, SUNDO),
    NC_CONST(KEY_, SUSPEND),
    NC_CONST(KEY_, UNDO),
    NC_CONST(KEY_, MOUSE),
    NC_CONST(KEY_, RESIZE),
    NC_CONST(KEY_, MIN),
    NC_CONST(KEY_, MAX),

    NC_CONST(BUTTON1_, PRESSED),
    NC_CONST(BUTTON1_, RELEASED),
    NC_CONST(BUTTON1_, CLICKED),
    NC_CONST(BUTTON1_, DOUBLE_CLICKED),
    NC_CONST(BUTTON1_, TRIPLE_CLICKED),
    NC_CONST(BUTTON2_, PRESSED),
    NC_CONST(BUTTON2_, RELEASED),
    NC_CONST(BUTTON2_, CLICKED),
    NC_CONST(BUTTON2_, DOUBLE_CLICKED),
    NC_CONST(BUTTON2_, TRIPLE_CLICKED),
    NC_CONST(BUTTON3_, PRESSED),
    NC_CONST(BUTTON3_, RELEASED),
    NC_CONST(BUTTON3_, CLICKED),
    NC_CONST(BUTTON3_, DOUBLE_CLICKED),
    NC_CONST(BUTTON3_, TRIPLE_CLICKED),
    NC_CONST(BUTTON4_, PRESSED),
    NC_CONST(BUTTON4_, RELEASED),
    NC_CONST(BUTTON4_, CLICKED),
    NC_CONST(BUTTON4_, DOUBLE_CLICKED),
    NC_CONST(BUTTON4_, TRIPLE_CLICKED),
    NC_CONST(BUTTON5_, PRESSED),
    NC_CONST(BUTTON5_, RELEASED),
    NC_CONST(BUTTON5_, CLICKED),
    NC_CONST(BUTTON5_, DOUBLE_CLICKED),
    NC_CONST(BUTTON5_, TRIPLE_CLICKED),
    {"NCURSES_BUTTON_SHIFT", BUTTON_SHIFT},
    {"NCURSES_BUTTON_CTRL", BUTTON_CTRL},
    {"NCURSES_BUTTON_ALT", BUTTON_ALT},
    {"NCURSES_ALL_MOUSE_EVENTS", ALL_MOUSE_EVENTS},
    {"NCURSES_REPORT_MOUSE_POSITION", REPORT_MOUSE_POSITION},
};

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
    for (const named_long &c : fixed_constants)
        zend_register_long_constant(c.name, strlen(c.name), c.value, CONST_CS | CONST_PERSISTENT,
                                    module_number);
    // Function keys F0 to F64, as KEY_F(n) numbers them.
    for (int n = 0; n <= 64; ++n) {
        char name[32];
        int length = snprintf(name, sizeof name, "NCURSES_KEY_F%d", n);
        zend_register_long_constant(name, length, KEY_F(n), CONST_CS | CONST_PERSISTENT,
                                    module_number);
    }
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
    if (stdscr && !isendwin())
        endwin();
    return SUCCESS;
}

static PHP_MINFO_FUNCTION(ncurses) {
    php_info_print_table_start();
    php_info_print_table_header(2, "ncurses support", "enabled");
    php_info_print_table_row(2, "ncurses library version", curses_version());
    php_info_print_table_end();
}

zend_module_entry ncurses_module_entry = {
    STANDARD_MODULE_HEADER,
    "ncurses",
    ncurses_functions,
    PHP_MINIT(ncurses),
    nullptr,
    PHP_RINIT(ncurses),
    PHP_RSHUTDOWN(ncurses),
    PHP_MINFO(ncurses),
    "1.0",
    PHP_MODULE_GLOBALS(ncurses),
    PHP_GINIT(ncurses),
    nullptr,
    nullptr,
    STANDARD_MODULE_PROPERTIES_EX,
};

ZEND_GET_MODULE(ncurses)
