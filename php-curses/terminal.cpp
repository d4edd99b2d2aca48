// SPDX-License-Identifier: MIT
// Terminal modes, delays, key definitions, colour set-up, soft labels and
// screen-dump files: curses as a whole rather than one window.
#include "shapes.h"

#include "fopen_wrappers.h"
#include "screen_files.h"

NC_NOARGS_LONG(ncurses_cbreak, cbreak())
NC_NOARGS_LONG(ncurses_nocbreak, nocbreak())
NC_NOARGS_LONG(ncurses_raw, raw())
NC_NOARGS_LONG(ncurses_noraw, noraw())
NC_NOARGS_LONG(ncurses_echo, echo())
NC_NOARGS_LONG(ncurses_noecho, noecho())
NC_NOARGS_LONG(ncurses_nl, nl())
NC_NOARGS_LONG(ncurses_nonl, nonl())
NC_NOARGS_LONG(ncurses_savetty, savetty())
NC_NOARGS_LONG(ncurses_resetty, resetty())
NC_NOARGS_LONG(ncurses_def_shell_mode, def_shell_mode())
NC_NOARGS_LONG(ncurses_def_prog_mode, def_prog_mode())
NC_NOARGS_LONG(ncurses_reset_shell_mode, reset_shell_mode())
NC_NOARGS_LONG(ncurses_reset_prog_mode, reset_prog_mode())
NC_NOARGS_LONG(ncurses_flushinp, flushinp())
NC_NOARGS_LONG(ncurses_beep, beep())
NC_NOARGS_LONG(ncurses_flash, flash())
NC_NOARGS_LONG(ncurses_doupdate, doupdate())
NC_NOARGS_LONG(ncurses_baudrate, baudrate())
NC_NOARGS_LONG(ncurses_termattrs, termattrs())
NC_NOARGS_NONE(ncurses_qiflush, qiflush())
NC_NOARGS_NONE(ncurses_noqiflush, noqiflush())
NC_NOARGS_NONE(ncurses_filter, filter())
NC_NOARGS_LONG(ncurses_isendwin, isendwin())
NC_NOARGS_LONG(ncurses_has_il, has_il())
NC_NOARGS_LONG(ncurses_has_ic, has_ic())

NC_LONG1(ncurses_halfdelay, halfdelay(clamp_int(a)))
NC_LONG1(ncurses_curs_set, curs_set(clamp_int(a)))
NC_LONG1(ncurses_delay_output, delay_output(clamp_int(a)))
NC_LONG1(ncurses_napms, napms(clamp_int(a)))
NC_LONG1(ncurses_typeahead, typeahead(clamp_int(a)))
NC_LONG1(ncurses_ungetch, ungetch(clamp_int(a)))
NC_LONG1(ncurses_has_key, has_key(clamp_int(a)))
NC_LONG1(ncurses_vidattr, vidattr((chtype)a))
NC_LONG1(ncurses_use_extended_names, use_extended_names(a ? TRUE : FALSE))

ZEND_FUNCTION(ncurses_use_env) {
    zend_long flag;
    NC_PARSE("l", &flag);
    NC_START_GUARD();
    use_env(flag ? TRUE : FALSE);
}

ZEND_FUNCTION(ncurses_keyok) {
    zend_long key, enable;
    NC_PARSE("ll", &key, &enable);
    NC_START_GUARD();
    RETURN_LONG(keyok(clamp_int(key), enable ? TRUE : FALSE));
}

// Curses keeps the new position as the terminal's cursor without checking
// it, and a later refresh indexes its screen with it; it also walks from the
// old position cell by cell. Positions off the screen are refused (an old
// position may be -1, unknown).
ZEND_FUNCTION(ncurses_mvcur) {
    zend_long old_y, old_x, new_y, new_x;
    NC_PARSE("llll", &old_y, &old_x, &new_y, &new_x);
    NC_START_GUARD();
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
    NC_PARSE("sl", &definition, &length, &key);
    NC_START_GUARD();
    RETURN_LONG(define_key(definition, clamp_int(key)));
}

NC_STRING1(ncurses_putp, putp(text))

NC_NOARGS_LONG(ncurses_start_color, start_color())

ZEND_FUNCTION(ncurses_has_colors) {
    NC_START_GUARD();
    RETURN_BOOL(has_colors());
}

NC_NOARGS_LONG(ncurses_can_change_color, can_change_color())
NC_NOARGS_LONG(ncurses_use_default_colors, use_default_colors())

ZEND_FUNCTION(ncurses_assume_default_colors) {
    zend_long foreground, background;
    NC_PARSE("ll", &foreground, &background);
    NC_START_GUARD();
    RETURN_LONG(assume_default_colors(clamp_int(foreground), clamp_int(background)));
}

ZEND_FUNCTION(ncurses_init_pair) {
    zend_long pair, foreground, background;
    NC_PARSE("lll", &pair, &foreground, &background);
    NC_START_GUARD();
    RETURN_LONG(init_pair(clamp_short(pair), clamp_short(foreground), clamp_short(background)));
}

ZEND_FUNCTION(ncurses_init_color) {
    zend_long color, red, green, blue;
    NC_PARSE("llll", &color, &red, &green, &blue);
    NC_START_GUARD();
    RETURN_LONG(
        init_color(clamp_short(color), clamp_short(red), clamp_short(green), clamp_short(blue)));
}

// Curses takes the label format only before the screen is made, so this one
// call is allowed before ncurses_init; without it soft labels could never
// appear.
ZEND_FUNCTION(ncurses_slk_init) {
    zend_long format;
    NC_PARSE("l", &format);
    RETURN_LONG(slk_init(clamp_int(format)));
}

// True when curses set the label, false when it refused it.
ZEND_FUNCTION(ncurses_slk_set) {
    zend_long number, justification;
    char *text;
    size_t length;
    NC_PARSE("lsl", &number, &text, &length, &justification);
    NC_START_GUARD();
    RETURN_BOOL(slk_set(clamp_int(number), text, clamp_int(justification)) == OK);
}

NC_NOARGS_LONG(ncurses_slk_refresh, slk_refresh())
NC_NOARGS_LONG(ncurses_slk_noutrefresh, slk_noutrefresh())
NC_NOARGS_LONG(ncurses_slk_clear, slk_clear())
NC_NOARGS_LONG(ncurses_slk_restore, slk_restore())
NC_NOARGS_LONG(ncurses_slk_touch, slk_touch())
NC_NOARGS_LONG(ncurses_slk_attr, slk_attr())
NC_LONG1(ncurses_slk_attrset, slk_attrset((chtype)a))
NC_LONG1(ncurses_slk_attron, slk_attron((chtype)a))
NC_LONG1(ncurses_slk_attroff, slk_attroff((chtype)a))
NC_LONG1(ncurses_slk_color, slk_color(clamp_short(a)))

NC_SCREEN_FILE(ncurses_scr_dump, write_screen_file(file))
NC_SCREEN_FILE(ncurses_scr_restore, read_screen_file(file, scr_restore))
NC_SCREEN_FILE(ncurses_scr_init, read_screen_file(file, scr_init))
NC_SCREEN_FILE(ncurses_scr_set, read_screen_file(file, scr_set))
