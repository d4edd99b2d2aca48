// SPDX-License-Identifier: MIT
// Terminal modes, delays, key definitions, colour set-up, soft labels and
// screen-dump files: curses as a whole rather than one window.
#include "php_ncurses.h"

#include "fopen_wrappers.h"
#include "screen_files.h"

// Most of these wrap the curses routine of the same name.
#define NC_NOARGS_LONG(name) NCURSES_NOARGS_LONG(name, name())

#define NC_NOARGS_NONE(name)                                                                       \
    ZEND_FUNCTION(ncurses_##name) {                                                                \
        NCURSES_START_GUARD();                                                                     \
        name();                                                                                    \
    }

NC_NOARGS_LONG(cbreak)
NC_NOARGS_LONG(nocbreak)
NC_NOARGS_LONG(raw)
NC_NOARGS_LONG(noraw)
NC_NOARGS_LONG(echo)
NC_NOARGS_LONG(noecho)
NC_NOARGS_LONG(nl)
NC_NOARGS_LONG(nonl)
NC_NOARGS_LONG(savetty)
NC_NOARGS_LONG(resetty)
NC_NOARGS_LONG(def_shell_mode)
NC_NOARGS_LONG(def_prog_mode)
NC_NOARGS_LONG(reset_shell_mode)
NC_NOARGS_LONG(reset_prog_mode)
NC_NOARGS_LONG(flushinp)
NC_NOARGS_LONG(beep)
NC_NOARGS_LONG(flash)
NC_NOARGS_LONG(doupdate)
NC_NOARGS_LONG(baudrate)
NC_NOARGS_LONG(termattrs)
NC_NOARGS_NONE(qiflush)
NC_NOARGS_NONE(noqiflush)
NC_NOARGS_NONE(filter)
NC_NOARGS_LONG(isendwin)
NC_NOARGS_LONG(has_il)
NC_NOARGS_LONG(has_ic)

NCURSES_LONG1(halfdelay, halfdelay(clamp_int(a)))
NCURSES_LONG1(curs_set, curs_set(clamp_int(a)))
NCURSES_LONG1(delay_output, delay_output(clamp_int(a)))
NCURSES_LONG1(napms, napms(clamp_int(a)))
NCURSES_LONG1(typeahead, typeahead(clamp_int(a)))
NCURSES_LONG1(ungetch, ungetch(clamp_int(a)))
NCURSES_LONG1(has_key, has_key(clamp_int(a)))
NCURSES_LONG1(vidattr, vidattr((chtype)a))
NCURSES_LONG1(use_extended_names, use_extended_names(a ? TRUE : FALSE))

ZEND_FUNCTION(ncurses_use_env) {
    zend_long flag;
    NCURSES_PARSE("l", &flag);
    NCURSES_START_GUARD();
    use_env(flag ? TRUE : FALSE);
}

ZEND_FUNCTION(ncurses_keyok) {
    zend_long key, enable;
    NCURSES_PARSE("ll", &key, &enable);
    NCURSES_START_GUARD();
    RETURN_LONG(keyok(clamp_int(key), enable ? TRUE : FALSE));
}

// Curses keeps the new position as the terminal's cursor without checking
// it, and a later refresh indexes its screen with it; it also walks from the
// old position cell by cell. Positions off the screen are refused (an old
// position may be -1, unknown).
ZEND_FUNCTION(ncurses_mvcur) {
    zend_long old_y, old_x, new_y, new_x;
    NCURSES_PARSE("llll", &old_y, &old_x, &new_y, &new_x);
    NCURSES_START_GUARD();
    zend_long rows = getmaxy(curscr), columns = getmaxx(curscr);
    auto inside = [](zend_long value, zend_long low, zend_long size) {
        return value >= low && value < size;
    };
    if (!inside(old_y, -1, rows) || !inside(old_x, -1, columns) || !inside(new_y, 0, rows) ||
        !inside(new_x, 0, columns)) {
        RETURN_LONG(ERR);
    }
    RETURN_LONG(mvcur((int)old_y, (int)old_x, (int)new_y, (int)new_x));
}

ZEND_FUNCTION(ncurses_define_key) {
    char *definition;
    size_t length;
    zend_long key;
    NCURSES_PARSE("sl", &definition, &length, &key);
    NCURSES_START_GUARD();
    RETURN_LONG(define_key(definition, clamp_int(key)));
}

NCURSES_STRING1(putp, putp(text))

NC_NOARGS_LONG(start_color)

ZEND_FUNCTION(ncurses_has_colors) {
    NCURSES_START_GUARD();
    RETURN_BOOL(has_colors());
}

NC_NOARGS_LONG(can_change_color)
NC_NOARGS_LONG(use_default_colors)

ZEND_FUNCTION(ncurses_assume_default_colors) {
    zend_long foreground, background;
    NCURSES_PARSE("ll", &foreground, &background);
    NCURSES_START_GUARD();
    RETURN_LONG(assume_default_colors(clamp_int(foreground), clamp_int(background)));
}

ZEND_FUNCTION(ncurses_init_pair) {
    zend_long pair, foreground, background;
    NCURSES_PARSE("lll", &pair, &foreground, &background);
    NCURSES_START_GUARD();
    RETURN_LONG(init_pair(clamp_short(pair), clamp_short(foreground), clamp_short(background)));
}

ZEND_FUNCTION(ncurses_init_color) {
    zend_long color, red, green, blue;
    NCURSES_PARSE("llll", &color, &red, &green, &blue);
    NCURSES_START_GUARD();
    RETURN_LONG(
        init_color(clamp_short(color), clamp_short(red), clamp_short(green), clamp_short(blue)));
}

// Curses takes the label format only before the screen is made, so this one
// call is allowed before ncurses_init; without it soft labels could never
// appear.
ZEND_FUNCTION(ncurses_slk_init) {
    zend_long format;
    NCURSES_PARSE("l", &format);
    RETURN_LONG(slk_init(clamp_int(format)));
}

// True when curses set the label, false when it refused it.
ZEND_FUNCTION(ncurses_slk_set) {
    zend_long number, justification;
    char *text;
    size_t length;
    NCURSES_PARSE("lsl", &number, &text, &length, &justification);
    NCURSES_START_GUARD();
    RETURN_BOOL(slk_set(clamp_int(number), text, clamp_int(justification)) == OK);
}

NC_NOARGS_LONG(slk_refresh)
NC_NOARGS_LONG(slk_noutrefresh)
NC_NOARGS_LONG(slk_clear)
NC_NOARGS_LONG(slk_restore)
NC_NOARGS_LONG(slk_touch)
NC_NOARGS_LONG(slk_attr)
NCURSES_LONG1(slk_attrset, slk_attrset((chtype)a))
NCURSES_LONG1(slk_attron, slk_attron((chtype)a))
NCURSES_LONG1(slk_attroff, slk_attroff((chtype)a))
NCURSES_LONG1(slk_color, slk_color(clamp_short(a)))

// Screen-dump files come from scripts: the name must pass open_basedir, and a
// name with a zero byte is refused, as the host's file functions refuse it,
// rather than silently naming a shorter path.
#define NC_SCREEN_FILE(name, call)                                                                 \
    ZEND_FUNCTION(ncurses_##name) {                                                                \
        char *file;                                                                                \
        size_t length;                                                                             \
        NCURSES_PARSE("p", &file, &length);                                                        \
        NCURSES_START_GUARD();                                                                     \
        if (php_check_open_basedir(file))                                                          \
            RETURN_FALSE;                                                                          \
        RETURN_LONG(call);                                                                         \
    }

NC_SCREEN_FILE(scr_dump, write_screen_file(file))
NC_SCREEN_FILE(scr_restore, read_screen_file(file, scr_restore))
NC_SCREEN_FILE(scr_init, read_screen_file(file, scr_init))
NC_SCREEN_FILE(scr_set, read_screen_file(file, scr_set))
