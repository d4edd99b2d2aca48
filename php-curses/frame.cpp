// SPDX-License-Identifier: MIT
// Starting and ending curses: ncurses_init and ncurses_end.
#include "shapes.h"

#include <clocale>

struct acs_constant {
    const char *name;
    unsigned char index;
};

static const acs_constant acs_constants[] = {
    {"NCURSES_ACS_ULCORNER", 'l'}, {"NCURSES_ACS_LLCORNER", 'm'}, {"NCURSES_ACS_URCORNER", 'k'},
    {"NCURSES_ACS_LRCORNER", 'j'}, {"NCURSES_ACS_LTEE", 't'},     {"NCURSES_ACS_RTEE", 'u'},
    {"NCURSES_ACS_BTEE", 'v'},     {"NCURSES_ACS_TTEE", 'w'},     {"NCURSES_ACS_HLINE", 'q'},
    {"NCURSES_ACS_VLINE", 'x'},    {"NCURSES_ACS_PLUS", 'n'},     {"NCURSES_ACS_S1", 'o'},
    {"NCURSES_ACS_S9", 's'},       {"NCURSES_ACS_DIAMOND", '`'},  {"NCURSES_ACS_CKBOARD", 'a'},
    {"NCURSES_ACS_DEGREE", 'f'},   {"NCURSES_ACS_PLMINUS", 'g'},  {"NCURSES_ACS_BULLET", '~'},
    {"NCURSES_ACS_LARROW", ','},   {"NCURSES_ACS_RARROW", '+'},   {"NCURSES_ACS_DARROW", '.'},
    {"NCURSES_ACS_UARROW", '-'},   {"NCURSES_ACS_BOARD", 'h'},    {"NCURSES_ACS_LANTERN", 'i'},
    {"NCURSES_ACS_BLOCK", '0'},
};

// Makes the process's curses screen the first time. This is what initscr
// does, except that a terminal curses cannot drive gives null instead of the
// library ending the whole interpreter.
static bool open_screen() {
    if (stdscr) {
        return true;
    }
    // UTF-8 text given to the string functions must reach curses as
    // characters, so the character type follows the environment.
    setlocale(LC_CTYPE, "");
    if (!newterm(nullptr, stdout, stdin)) {
        return false;
    }
    def_prog_mode();
    return true;
}

ZEND_FUNCTION(ncurses_init) {
    if (!open_screen()) {
        php_error_docref(nullptr, E_WARNING, "Cannot start curses on this terminal");
        RETURN_FALSE;
    }
    keypad(stdscr, TRUE);
    nonl();
    cbreak();
    if (NCURSES_G(curses_started)) {
        return;
    }

    zend_constant screen;
    ZVAL_RES(&screen.value, make_window_resource(stdscr));
    ZEND_CONSTANT_SET_FLAGS(&screen, CONST_CS, ncurses_module_number);
    screen.name = zend_string_init("STDSCR", sizeof "STDSCR" - 1, 0);
    zend_register_constant(&screen);

    for (const acs_constant &c : acs_constants) {
        zend_register_long_constant(c.name, strlen(c.name), (zend_long)acs_map[c.index], CONST_CS,
                                    ncurses_module_number);
    }
    NCURSES_G(curses_started) = 1;
}

ZEND_FUNCTION(ncurses_end) {
    NC_START_GUARD();
    RETURN_LONG(endwin());
}
