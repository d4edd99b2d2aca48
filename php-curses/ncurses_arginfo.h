/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: c03fb365d2de2eb98b74521b26cec40223eb9642 */

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_init, 0, 0, IS_FALSE, 1)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_end, 0, 0, MAY_BE_LONG|MAY_BE_FALSE)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_attrset, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, attributes, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_attron arginfo_ncurses_attrset

#define arginfo_ncurses_attroff arginfo_ncurses_attrset

#define arginfo_ncurses_standout arginfo_ncurses_end

#define arginfo_ncurses_standend arginfo_ncurses_end

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_color_set, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, pair, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_bkgd, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, attrchar, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_bkgdset, 0, 1, IS_FALSE, 1)
	ZEND_ARG_TYPE_INFO(0, attrchar, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_addch, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, ch, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_addstr, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, text, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_addnstr, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, text, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO(0, n, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_addchstr, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, s, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_addchnstr, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, s, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO(0, n, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_echochar, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, character, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_insch arginfo_ncurses_echochar

#define arginfo_ncurses_insstr arginfo_ncurses_addstr

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_hline, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, charattr, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, n, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_vline arginfo_ncurses_hline

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_border, 0, 8, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, left, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, right, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, top, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, bottom, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, tl_corner, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, tr_corner, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, bl_corner, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, br_corner, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_move, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, y, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, x, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_mvaddch, 0, 3, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, y, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, x, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, c, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_mvaddstr, 0, 3, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, y, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, x, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, s, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_mvaddnstr, 0, 4, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, y, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, x, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, s, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO(0, n, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_mvaddchstr arginfo_ncurses_mvaddstr

#define arginfo_ncurses_mvaddchnstr arginfo_ncurses_mvaddnstr

#define arginfo_ncurses_mvgetch arginfo_ncurses_move

#define arginfo_ncurses_mvinch arginfo_ncurses_move

#define arginfo_ncurses_mvdelch arginfo_ncurses_move

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_mvhline, 0, 4, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, y, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, x, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, attrchar, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, n, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_mvvline arginfo_ncurses_mvhline

#define arginfo_ncurses_clear arginfo_ncurses_end

#define arginfo_ncurses_erase arginfo_ncurses_end

#define arginfo_ncurses_clrtoeol arginfo_ncurses_end

#define arginfo_ncurses_clrtobot arginfo_ncurses_end

#define arginfo_ncurses_delch arginfo_ncurses_end

#define arginfo_ncurses_insertln arginfo_ncurses_end

#define arginfo_ncurses_deleteln arginfo_ncurses_end

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_insdelln, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, count, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_scrl arginfo_ncurses_insdelln

#define arginfo_ncurses_refresh arginfo_ncurses_end

#define arginfo_ncurses_getch arginfo_ncurses_end

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_timeout, 0, 1, IS_FALSE, 1)
	ZEND_ARG_TYPE_INFO(0, millisec, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_cbreak arginfo_ncurses_end

#define arginfo_ncurses_nocbreak arginfo_ncurses_end

#define arginfo_ncurses_raw arginfo_ncurses_end

#define arginfo_ncurses_noraw arginfo_ncurses_end

#define arginfo_ncurses_echo arginfo_ncurses_end

#define arginfo_ncurses_noecho arginfo_ncurses_end

#define arginfo_ncurses_nl arginfo_ncurses_end

#define arginfo_ncurses_nonl arginfo_ncurses_end

#define arginfo_ncurses_savetty arginfo_ncurses_end

#define arginfo_ncurses_resetty arginfo_ncurses_end

#define arginfo_ncurses_def_shell_mode arginfo_ncurses_end

#define arginfo_ncurses_def_prog_mode arginfo_ncurses_end

#define arginfo_ncurses_reset_shell_mode arginfo_ncurses_end

#define arginfo_ncurses_reset_prog_mode arginfo_ncurses_end

#define arginfo_ncurses_flushinp arginfo_ncurses_end

#define arginfo_ncurses_beep arginfo_ncurses_end

#define arginfo_ncurses_flash arginfo_ncurses_end

#define arginfo_ncurses_doupdate arginfo_ncurses_end

#define arginfo_ncurses_baudrate arginfo_ncurses_end

#define arginfo_ncurses_termattrs arginfo_ncurses_end

#define arginfo_ncurses_qiflush arginfo_ncurses_init

#define arginfo_ncurses_noqiflush arginfo_ncurses_init

#define arginfo_ncurses_filter arginfo_ncurses_init

#define arginfo_ncurses_isendwin arginfo_ncurses_end

#define arginfo_ncurses_has_il arginfo_ncurses_end

#define arginfo_ncurses_has_ic arginfo_ncurses_end

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_halfdelay, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, tenth, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_curs_set, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, visibility, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_delay_output, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, milliseconds, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_napms arginfo_ncurses_delay_output

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_typeahead, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, fd, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_ungetch, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, keycode, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_has_key arginfo_ncurses_ungetch

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_vidattr, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, intarg, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_use_extended_names, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, flag, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_use_env, 0, 1, IS_FALSE, 1)
	ZEND_ARG_TYPE_INFO(0, flag, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_keyok, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, keycode, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, enable, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_mvcur, 0, 4, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, old_y, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, old_x, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, new_y, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, new_x, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_define_key, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, definition, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO(0, keycode, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_putp arginfo_ncurses_addstr

#define arginfo_ncurses_start_color arginfo_ncurses_end

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_has_colors, 0, 0, _IS_BOOL, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_can_change_color arginfo_ncurses_end

#define arginfo_ncurses_use_default_colors arginfo_ncurses_end

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_assume_default_colors, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, fg, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, bg, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_init_pair, 0, 3, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, pair, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, fg, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, bg, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_init_color, 0, 4, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, color, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, r, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, g, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, b, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_slk_init, 0, 1, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, format, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_slk_set, 0, 3, _IS_BOOL, 0)
	ZEND_ARG_TYPE_INFO(0, labelnr, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, label, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO(0, format, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_slk_refresh arginfo_ncurses_end

#define arginfo_ncurses_slk_noutrefresh arginfo_ncurses_end

#define arginfo_ncurses_slk_clear arginfo_ncurses_end

#define arginfo_ncurses_slk_restore arginfo_ncurses_end

#define arginfo_ncurses_slk_touch arginfo_ncurses_end

#define arginfo_ncurses_slk_attr arginfo_ncurses_end

#define arginfo_ncurses_slk_attrset arginfo_ncurses_vidattr

#define arginfo_ncurses_slk_attron arginfo_ncurses_vidattr

#define arginfo_ncurses_slk_attroff arginfo_ncurses_vidattr

#define arginfo_ncurses_slk_color arginfo_ncurses_vidattr

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_scr_dump, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, filename, IS_STRING, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_scr_restore arginfo_ncurses_scr_dump

#define arginfo_ncurses_scr_init arginfo_ncurses_scr_dump

#define arginfo_ncurses_scr_set arginfo_ncurses_scr_dump

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_wstandout, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, window)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_wstandend arginfo_ncurses_wstandout

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_wattrset, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(0, attrs, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_wattron arginfo_ncurses_wattrset

#define arginfo_ncurses_wattroff arginfo_ncurses_wattrset

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_wcolor_set, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(0, color_pair, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_waddch, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(0, ch, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_waddstr, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(0, str, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, n, IS_LONG, 0, "0")
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_mvwaddstr, 0, 4, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(0, y, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, x, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, text, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_wmove, 0, 3, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(0, y, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, x, IS_MIXED, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_wgetch arginfo_ncurses_wstandout

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_whline, 0, 3, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(0, charattr, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, n, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_wvline arginfo_ncurses_whline

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_wborder, 0, 9, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(0, left, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, right, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, top, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, bottom, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, tl_corner, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, tr_corner, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, bl_corner, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, br_corner, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_wclear arginfo_ncurses_wstandout

#define arginfo_ncurses_werase arginfo_ncurses_wstandout

#define arginfo_ncurses_wrefresh arginfo_ncurses_wstandout

#define arginfo_ncurses_wnoutrefresh arginfo_ncurses_wstandout

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_keypad, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(0, bf, _IS_BOOL, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_meta, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(0, eightbit, _IS_BOOL, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_getmaxyx, 0, 3, IS_FALSE, 1)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(1, y, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(1, x, IS_MIXED, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_getyx arginfo_ncurses_getmaxyx

ZEND_BEGIN_ARG_INFO_EX(arginfo_ncurses_newwin, 0, 0, 4)
	ZEND_ARG_TYPE_INFO(0, rows, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, cols, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, y, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, x, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_ncurses_newpad, 0, 0, 2)
	ZEND_ARG_TYPE_INFO(0, rows, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, cols, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_delwin, 0, 1, _IS_BOOL, 0)
	ZEND_ARG_INFO(0, window)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_pnoutrefresh, 0, 7, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, pad)
	ZEND_ARG_TYPE_INFO(0, pminrow, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, pmincol, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, sminrow, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, smincol, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, smaxrow, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, smaxcol, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_prefresh arginfo_ncurses_pnoutrefresh

ZEND_BEGIN_ARG_INFO_EX(arginfo_ncurses_new_panel, 0, 0, 1)
	ZEND_ARG_INFO(0, window)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_del_panel, 0, 1, _IS_BOOL, 0)
	ZEND_ARG_INFO(0, panel)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_ncurses_panel_window, 0, 0, 1)
	ZEND_ARG_INFO(0, panel)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_panel_above arginfo_ncurses_panel_window

#define arginfo_ncurses_panel_below arginfo_ncurses_panel_window

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_replace_panel, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, panel)
	ZEND_ARG_INFO(0, window)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_move_panel, 0, 3, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, panel)
	ZEND_ARG_TYPE_INFO(0, start_y, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, start_x, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_top_panel, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, panel)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_bottom_panel arginfo_ncurses_top_panel

#define arginfo_ncurses_show_panel arginfo_ncurses_top_panel

#define arginfo_ncurses_hide_panel arginfo_ncurses_top_panel

#define arginfo_ncurses_update_panels arginfo_ncurses_init

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_getmouse, 0, 1, _IS_BOOL, 0)
	ZEND_ARG_TYPE_INFO(1, mevent, IS_MIXED, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_ungetmouse, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, mevent, IS_ARRAY, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_mousemask, 0, 2, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, newmask, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(1, oldmask, IS_MIXED, 0)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_mouseinterval arginfo_ncurses_delay_output

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_mouse_trafo, 0, 3, _IS_BOOL, 0)
	ZEND_ARG_TYPE_INFO(1, y, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(1, x, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, toscreen, _IS_BOOL, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_ncurses_wmouse_trafo, 0, 4, _IS_BOOL, 0)
	ZEND_ARG_INFO(0, window)
	ZEND_ARG_TYPE_INFO(1, y, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(1, x, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, toscreen, _IS_BOOL, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_pair_content, 0, 3, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, pair, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(1, f, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(1, b, IS_MIXED, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_color_content, 0, 4, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(0, color, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(1, r, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(1, g, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(1, b, IS_MIXED, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_instr, 0, 1, MAY_BE_LONG|MAY_BE_FALSE)
	ZEND_ARG_TYPE_INFO(1, buffer, IS_MIXED, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_ncurses_inch, 0, 0, MAY_BE_STRING|MAY_BE_FALSE)
ZEND_END_ARG_INFO()

#define arginfo_ncurses_killchar arginfo_ncurses_inch

#define arginfo_ncurses_erasechar arginfo_ncurses_inch

#define arginfo_ncurses_longname arginfo_ncurses_inch

#define arginfo_ncurses_termname arginfo_ncurses_inch


ZEND_FUNCTION(ncurses_init);
/* Defined in frame.cpp, where it hands back the status of endwin() as an integer. Its argument
   block is the most reused one: the functions here that take nothing and answer an integer or
   false are tied to it by #define, from ncurses_standout to ncurses_slk_attr. A change to that one
   block therefore alters what PHP reports for dozens of functions at once. */
ZEND_FUNCTION(ncurses_end);
/* One required integer, a set of attribute bits, shared as a block with attron and attroff. In
   curses the three differ in how they treat bits already set: attrset replaces the whole set,
   attron adds to it and attroff removes from it. With bold on, attron of underline gives both,
   while attrset of underline leaves underline alone. */
ZEND_FUNCTION(ncurses_attrset);
ZEND_FUNCTION(ncurses_attron);
ZEND_FUNCTION(ncurses_attroff);
/* Takes no window and no argument, like the other calls in this part of the list whose names lack
   a leading w. In curses such calls work on stdscr, so they have nothing to act on until
   open_screen has made that window. */
ZEND_FUNCTION(ncurses_standout);
ZEND_FUNCTION(ncurses_standend);
/* The integer is a colour pair number, not a colour and not attribute bits. In curses the pair
   gets its foreground and background from init_pair, so a pair has to be defined before selecting
   it shows those colours. */
ZEND_FUNCTION(ncurses_color_set);
/* Declared to give an integer or false, while bkgdset just below is declared to give null or
   false. The split follows curses, where bkgd returns a status and bkgdset returns nothing. They
   also differ in effect: bkgd changes the cells already in the window, bkgdset just those written
   afterwards. */
ZEND_FUNCTION(ncurses_bkgd);
/* The return type is written as IS_FALSE with the allow-null flag set, which means null or false.
   ncurses_init shows how the pair is used: null when the work was done, false when it could not
   be. A script must compare with === false, because null is falsy too and a plain truth test would
   take success for failure. */
ZEND_FUNCTION(ncurses_bkgdset);
/* The parameter is an integer, so a script passes a character code, with attribute bits added if
   wanted, and not a one-letter string. For a bold A in ncurses that is 65 | NCURSES_A_BOLD. */
ZEND_FUNCTION(ncurses_addch);
ZEND_FUNCTION(ncurses_addstr);
/* The count is a required second argument here, whereas ncurses_waddstr has the count as an
   optional third one. Scripts moving from one to the other have to mind that difference. */
ZEND_FUNCTION(ncurses_addnstr);
/* In curses the addchstr family differs from addstr in two ways that matter to callers: it takes
   ready-made cells, each a character with its attributes, and it leaves the cursor where it was.
   The PHP type is still a plain string, so the argument information cannot tell text from cells. */
ZEND_FUNCTION(ncurses_addchstr);
/* add_cells in cells.h shows the counting rule for cell strings. With four bytes per cell, a
   string of 10 bytes has 10 / 4 = 2 whole cells and the last 2 bytes are ignored. A count of 1
   writes one cell, a count of 5 is cut to 2, and a count of -1 stops at the first zero cell or
   after the second. */
ZEND_FUNCTION(ncurses_addchnstr);
ZEND_FUNCTION(ncurses_echochar);
/* Borrows the block of echochar, so its parameter is called character, while the one of addch is
   called ch and the one of mvaddch is called c. PHP scripts can pass arguments by name, which
   makes these spellings part of the interface: renaming one in a shared block breaks named calls
   to each function that borrows it. */
ZEND_FUNCTION(ncurses_insch);
/* Uses the block of addstr, one required string called text. In curses inserting pushes the rest
   of the line to the right and leaves the cursor alone, while adding overwrites cells and moves
   the cursor along. */
ZEND_FUNCTION(ncurses_insstr);
/* The line character comes first and the length second, both required. In curses a character of 0
   picks the terminal's default line, and neither this call nor vline moves the cursor. */
ZEND_FUNCTION(ncurses_hline);
ZEND_FUNCTION(ncurses_vline);
/* All eight integers are required, in the order left, right, top, bottom, then the corners top
   left, top right, bottom left, bottom right. In curses a 0 stands for the default line-drawing
   character at that place, so eight zeros draw the usual box. */
ZEND_FUNCTION(ncurses_border);
/* Row first, column second, as everywhere in curses. mvgetch, mvinch and mvdelch borrow this
   block, so they take the same two integers and nothing else. */
ZEND_FUNCTION(ncurses_move);
/* The mv functions put the row and column in front of the arguments of their plain counterparts.
   In curses, if the move fails because the position lies outside the window, the second half is
   not carried out and the error status comes back. */
ZEND_FUNCTION(ncurses_mvaddch);
ZEND_FUNCTION(ncurses_mvaddstr);
ZEND_FUNCTION(ncurses_mvaddnstr);
/* Shares its block with mvaddstr, and mvaddchnstr shares one with mvaddnstr. As far as PHP can
   see, the text and cell versions have the same signature, so passing text where cells are meant
   raises no type error. */
ZEND_FUNCTION(ncurses_mvaddchstr);
ZEND_FUNCTION(ncurses_mvaddchnstr);
ZEND_FUNCTION(ncurses_mvgetch);
/* Declared to return an integer or false, although ncurses_inch is declared to return a string or
   false. A script that switches between the two has to change how it reads the result: one gives a
   number to mask, the other text. */
ZEND_FUNCTION(ncurses_mvinch);
ZEND_FUNCTION(ncurses_mvdelch);
ZEND_FUNCTION(ncurses_mvhline);
ZEND_FUNCTION(ncurses_mvvline);
/* In curses clear does what erase does and also makes the next refresh repaint the whole screen.
   Using clear in a redraw loop therefore tends to flicker, while erase lets curses send just the
   cells that changed. */
ZEND_FUNCTION(ncurses_clear);
ZEND_FUNCTION(ncurses_erase);
ZEND_FUNCTION(ncurses_clrtoeol);
ZEND_FUNCTION(ncurses_clrtobot);
ZEND_FUNCTION(ncurses_delch);
/* Works at the cursor's line and takes no count. insdelln is the general form: in curses a
   positive count inserts that many lines above the cursor, a negative one deletes lines starting
   at it, so insdelln(1) matches insertln and insdelln(-1) matches deleteln. */
ZEND_FUNCTION(ncurses_insertln);
ZEND_FUNCTION(ncurses_deleteln);
ZEND_FUNCTION(ncurses_insdelln);
/* Shares the block of insdelln, including the parameter name count. The sign gives the direction:
   in curses a positive count scrolls the text up and a negative one scrolls it down, and neither
   has an effect unless scrolling is allowed for the window. */
ZEND_FUNCTION(ncurses_scrl);
ZEND_FUNCTION(ncurses_refresh);
/* Returns an integer, since special keys have codes above the range of a byte. Printable input
   compares with ord(), and arrows, function keys and the like compare with the NCURSES_KEY_
   constants registered below. In curses reading a key also refreshes the window first if it has
   changes. */
ZEND_FUNCTION(ncurses_getch);
/* Declared null or false because curses gives no status for it. In curses a negative time makes
   reads wait for ever, 0 makes them return at once, and a positive one waits at most that many
   milliseconds. */
ZEND_FUNCTION(ncurses_timeout);
/* ncurses_init has already called cbreak() by the time a script can use this. It makes that call,
   along with keypad() and nonl(), before it looks at curses_started, so calling ncurses_init a
   second time puts these modes back even if the script had changed them in between. */
ZEND_FUNCTION(ncurses_cbreak);
ZEND_FUNCTION(ncurses_nocbreak);
/* In curses raw goes further than cbreak: interrupt, quit, suspend and flow control characters
   reach the program as ordinary input and raise no signals. A script in this mode has to handle
   Ctrl-C itself. */
ZEND_FUNCTION(ncurses_raw);
ZEND_FUNCTION(ncurses_noraw);
/* Nothing in ncurses_init switches echo off, and curses starts with it on. A script that draws its
   own screen normally calls noecho after starting, or typed characters appear at the cursor. */
ZEND_FUNCTION(ncurses_echo);
ZEND_FUNCTION(ncurses_noecho);
ZEND_FUNCTION(ncurses_nl);
/* Already in force after ncurses_init. With it the Return key arrives as carriage return, 13, and
   is not turned into newline, 10, so scripts that test for Return need to expect 13 unless they
   call ncurses_nl. */
ZEND_FUNCTION(ncurses_nonl);
/* savetty and resetty work as a pair: the first stores the terminal modes in a single buffer and
   the second brings them back. A second savetty overwrites the first, so the pairs do not nest. */
ZEND_FUNCTION(ncurses_savetty);
ZEND_FUNCTION(ncurses_resetty);
/* These four calls form two pairs, one for the modes outside curses and one for those inside it.
   open_screen calls def_prog_mode() itself right after newterm(), so there is a saved in-curses
   state from the start, and a script that runs an outside program can return to it. */
ZEND_FUNCTION(ncurses_def_shell_mode);
ZEND_FUNCTION(ncurses_def_prog_mode);
ZEND_FUNCTION(ncurses_reset_shell_mode);
ZEND_FUNCTION(ncurses_reset_prog_mode);
ZEND_FUNCTION(ncurses_flushinp);
ZEND_FUNCTION(ncurses_beep);
ZEND_FUNCTION(ncurses_flash);
/* The second half of a two-step update. In curses wnoutrefresh and pnoutrefresh copy windows to
   the virtual screen without output, and doupdate then sends the difference to the terminal.
   Refreshing three windows this way causes one burst of output where three calls of wrefresh would
   cause three. */
ZEND_FUNCTION(ncurses_doupdate);
/* Gives a number, not a status, as does termattrs on the next line: the output speed here, and
   there the attribute bits that the terminal supports. */
ZEND_FUNCTION(ncurses_baudrate);
ZEND_FUNCTION(ncurses_termattrs);
/* Borrows the block of ncurses_init, as do noqiflush, filter and update_panels. The matching
   curses calls return nothing, so there is no status to pass on and the declared result is null or
   false. */
ZEND_FUNCTION(ncurses_qiflush);
ZEND_FUNCTION(ncurses_noqiflush);
ZEND_FUNCTION(ncurses_filter);
/* A yes-or-no question that is still declared as an integer or false, as are has_il, has_ic and
   can_change_color. has_colors is the exception with a real boolean. Scripts should test these for
   truth and not compare them with === true. The module itself asks isendwin() at request shutdown,
   to avoid ending a screen that has already been ended. */
ZEND_FUNCTION(ncurses_isendwin);
ZEND_FUNCTION(ncurses_has_il);
ZEND_FUNCTION(ncurses_has_ic);
/* The unit is tenths of a second, unlike the milliseconds of timeout and napms: a value of 5 waits
   half a second. In curses the accepted range is 1 to 255, and nocbreak leaves this mode. */
ZEND_FUNCTION(ncurses_halfdelay);
/* In curses 0 hides the cursor, 1 shows it normally and 2 makes it very visible. The result is the
   previous setting, so a script can keep it to restore later; a previous setting of 0 is a valid
   answer and must not be taken for false. */
ZEND_FUNCTION(ncurses_curs_set);
/* napms and mouseinterval borrow this block, so all three take one required integer called
   milliseconds. Just the shape is shared: delay_output pads the output, napms sleeps, and
   mouseinterval sets how close together a press and a release must be to count as a click. */
ZEND_FUNCTION(ncurses_delay_output);
ZEND_FUNCTION(ncurses_napms);
/* Takes a file descriptor number, not a PHP stream. In curses -1 turns off the check for waiting
   input that may otherwise cut a screen update short. */
ZEND_FUNCTION(ncurses_typeahead);
/* Pushes one key back so that the next read returns it. It takes the same codes that getch gives,
   including the NCURSES_KEY_ values, and has_key shares its block. */
ZEND_FUNCTION(ncurses_ungetch);
ZEND_FUNCTION(ncurses_has_key);
/* The slk_attrset, slk_attron, slk_attroff and slk_color functions borrow this block, so their
   parameter is called intarg too. For the first three it means attribute bits, for slk_color a
   colour pair number. */
ZEND_FUNCTION(ncurses_vidattr);
/* The flag is declared as an integer, not a boolean, here and in use_env and keyok. Under
   strict_types a script must therefore pass 1 or 0, as true or false would raise a TypeError.
   ncurses_keypad and ncurses_meta are the other way round and declare a boolean. */
ZEND_FUNCTION(ncurses_use_extended_names);
ZEND_FUNCTION(ncurses_use_env);
/* The key code comes first here but second in define_key. Both arguments of keyok are integers, so
   swapping them raises no type error; in define_key the first is a string. */
ZEND_FUNCTION(ncurses_keyok);
/* Old position first, then the new one, each as row and column. In curses this moves the physical
   cursor at once, without going through a window, so the window's idea of the cursor does not
   change. */
ZEND_FUNCTION(ncurses_mvcur);
ZEND_FUNCTION(ncurses_define_key);
/* Shares the block of addstr, but the string is meant as a terminal control sequence and goes
   straight to the terminal, past the curses window buffers. */
ZEND_FUNCTION(ncurses_putp);
/* In curses this has to succeed before pairs and colours can be defined. The usual order for a
   script is ncurses_init, has_colors, start_color, init_pair, then color_set or the attribute
   calls. */
ZEND_FUNCTION(ncurses_start_color);
ZEND_FUNCTION(ncurses_has_colors);
ZEND_FUNCTION(ncurses_can_change_color);
/* In curses this lets the number -1 stand for the terminal's own foreground or background in
   init_pair. assume_default_colors does the same job but takes the two colours to use for pair 0. */
ZEND_FUNCTION(ncurses_use_default_colors);
ZEND_FUNCTION(ncurses_assume_default_colors);
/* Pair number first, then foreground, then background. In curses pair 0 is the default pair and is
   not set through this call, so scripts number their own pairs from 1, for example pair 1 as
   NCURSES_COLOR_WHITE on NCURSES_COLOR_BLUE. */
ZEND_FUNCTION(ncurses_init_pair);
/* In curses each of the three parts runs from 0 to 1000, not to 255, so a full web-style 255
   becomes 1000 and 128 becomes about 502. It works just on terminals for which can_change_color is
   true. */
ZEND_FUNCTION(ncurses_init_color);
/* Declared as a plain integer with no false, unlike its neighbours, so the body has to return a
   number on each path. A debug build of PHP checks the results of built-in functions against these
   declarations and stops on a mismatch. */
ZEND_FUNCTION(ncurses_slk_init);
/* Declared to return a boolean. In curses labels are numbered from 1, and the format places the
   text in its label: 0 for left, 1 for centre, 2 for right. */
ZEND_FUNCTION(ncurses_slk_set);
ZEND_FUNCTION(ncurses_slk_refresh);
/* Holds the same place for soft labels that wnoutrefresh holds for windows: it prepares the change
   and leaves the output to doupdate. */
ZEND_FUNCTION(ncurses_slk_noutrefresh);
ZEND_FUNCTION(ncurses_slk_clear);
ZEND_FUNCTION(ncurses_slk_restore);
ZEND_FUNCTION(ncurses_slk_touch);
ZEND_FUNCTION(ncurses_slk_attr);
ZEND_FUNCTION(ncurses_slk_attrset);
ZEND_FUNCTION(ncurses_slk_attron);
ZEND_FUNCTION(ncurses_slk_attroff);
ZEND_FUNCTION(ncurses_slk_color);
/* scr_restore, scr_init and scr_set share this block, one required file name. The file is written
   by curses in its own format, so what the other three read has to come from an earlier scr_dump. */
ZEND_FUNCTION(ncurses_scr_dump);
ZEND_FUNCTION(ncurses_scr_restore);
ZEND_FUNCTION(ncurses_scr_init);
ZEND_FUNCTION(ncurses_scr_set);
/* The window parameter has no declared type in this and the later w functions, because PHP cannot
   name resources in a type declaration. Checking is thus left to the C side: fetch_window_arg
   reads the value with Z_RES_P, which requires that it is already known to be a resource, and
   zend_fetch_resource then rejects resources of another type and gives null for them. */
ZEND_FUNCTION(ncurses_wstandout);
ZEND_FUNCTION(ncurses_wstandend);
ZEND_FUNCTION(ncurses_wattrset);
ZEND_FUNCTION(ncurses_wattron);
ZEND_FUNCTION(ncurses_wattroff);
/* The second parameter is called color_pair, while the one of color_set is called pair; named
   arguments do not carry over between the two. */
ZEND_FUNCTION(ncurses_wcolor_set);
ZEND_FUNCTION(ncurses_waddch);
/* The one function in this header with an optional argument: two are required and n defaults to 0.
   The "0" in the argument information is there for reflection and does not set a C variable, so
   the body has to start its own variable at the same value or the two will disagree. */
ZEND_FUNCTION(ncurses_waddstr);
/* The window stands before the row and column, following the curses order of window, position,
   content. Leaving the window out shifts the other arguments and fails on the count, since all
   four are required. */
ZEND_FUNCTION(ncurses_mvwaddstr);
/* Row and column are declared as mixed here, whereas ncurses_move declares integers. The argument
   information therefore promises no conversion, and whatever the script passed is for the C body
   to interpret. */
ZEND_FUNCTION(ncurses_wmove);
ZEND_FUNCTION(ncurses_wgetch);
ZEND_FUNCTION(ncurses_whline);
ZEND_FUNCTION(ncurses_wvline);
/* The same eight integers as ncurses_border behind a window, which makes nine required arguments.
   The two blocks are separate, so a change to the order or names has to be made in both. */
ZEND_FUNCTION(ncurses_wborder);
ZEND_FUNCTION(ncurses_wclear);
ZEND_FUNCTION(ncurses_werase);
/* In curses wrefresh equals wnoutrefresh followed by doupdate. Neither suits a pad, which needs
   the rectangles that pnoutrefresh and prefresh take. */
ZEND_FUNCTION(ncurses_wrefresh);
ZEND_FUNCTION(ncurses_wnoutrefresh);
/* A per-window setting in curses. ncurses_init turns it on for stdscr alone, so a script that
   reads keys through wgetch from a window of its own must call this for that window, or arrow keys
   arrive as separate escape bytes. */
ZEND_FUNCTION(ncurses_keypad);
ZEND_FUNCTION(ncurses_meta);
/* Row and column are passed by reference, marked by the leading 1 in their argument entries, and
   the result proper is just null or false. The caller has to pass variables, not values. getyx
   shares the block: this one fills in the window's size, getyx the cursor's position. */
ZEND_FUNCTION(ncurses_getmaxyx);
ZEND_FUNCTION(ncurses_getyx);
/* Size first, position second, all four required. No return type is declared, because success
   gives a resource and PHP has no type name for that. In curses a row or column count of 0
   stretches the window from its position to the edge of the screen. */
ZEND_FUNCTION(ncurses_newwin);
ZEND_FUNCTION(ncurses_newpad);
/* Deleting a window's resource does not always free the window. window_release lowers the count in
   window_uses and calls delwin() just when it reaches zero. With one resource and one panel the
   count is 2: losing the resource leaves 1 and the panel keeps its window, and losing the panel
   brings it to 0. stdscr, curscr and newscr are never passed to delwin(). */
ZEND_FUNCTION(ncurses_delwin);
/* Six integers follow the pad: the pad's top left corner to start from, then the top left and the
   bottom right corner of the screen area. The order is row before column throughout. prefresh
   shares the block. */
ZEND_FUNCTION(ncurses_pnoutrefresh);
ZEND_FUNCTION(ncurses_prefresh);
/* panel_dtor gives back one use of the window the panel shows, so making a panel has to take one
   with window_hold. Without that the count would reach zero too early, and the window would be
   freed while a resource still pointed to it. */
ZEND_FUNCTION(ncurses_new_panel);
/* Order matters in panel_dtor, which ends a panel resource: it asks for the window before
   del_panel(), since the panel cannot be asked afterwards, and releases the window last, so that
   it is not freed while the panel still shows it. */
ZEND_FUNCTION(ncurses_del_panel);
/* No return type is declared, for the same reason as newwin. Each new wrapper made through
   make_window_resource has its own window_cell and takes its own use of the window, so two
   resources for one window can be freed in either order without freeing it twice. */
ZEND_FUNCTION(ncurses_panel_window);
ZEND_FUNCTION(ncurses_panel_above);
ZEND_FUNCTION(ncurses_panel_below);
/* The panel's use of its window has to move along with the window. panel_dtor releases whatever
   window the panel shows at the end, not the one it was made with, so a replacement needs a hold
   on the new window and a release of the old one to keep window_uses right. */
ZEND_FUNCTION(ncurses_replace_panel);
ZEND_FUNCTION(ncurses_move_panel);
/* bottom_panel, show_panel and hide_panel share this block, one required panel without a declared
   type. In curses these calls change just the stacking order and visibility; the screen changes
   after update_panels and doupdate. */
ZEND_FUNCTION(ncurses_top_panel);
ZEND_FUNCTION(ncurses_bottom_panel);
ZEND_FUNCTION(ncurses_show_panel);
ZEND_FUNCTION(ncurses_hide_panel);
/* Recomputes what each panel shows and puts it on the virtual screen, without output. It has to be
   followed by doupdate for the user to see anything. */
ZEND_FUNCTION(ncurses_update_panels);
/* The event comes back through a by-reference parameter and the boolean tells whether there was
   one. In curses it is called after getch has returned NCURSES_KEY_MOUSE, and each call takes one
   event from the queue. */
ZEND_FUNCTION(ncurses_getmouse);
/* Takes its event by value and declares it as an array, while getmouse hands its event out by
   reference as mixed. A script can therefore pass a literal array here but needs a variable there. */
ZEND_FUNCTION(ncurses_ungetmouse);
/* The new mask goes in by value and the old one comes out by reference. In curses the returned
   number is the mask that could actually be set, so 0 means that no mouse events will arrive, for
   example on a terminal without mouse support. */
ZEND_FUNCTION(ncurses_mousemask);
ZEND_FUNCTION(ncurses_mouseinterval);
/* Row and column are used in both directions: they are read as input and replaced by the converted
   position. toscreen chooses the direction, true for window to screen and false for screen to
   window. For a window starting at row 5, column 10, the window position 2, 3 becomes 7, 13 on the
   screen. */
ZEND_FUNCTION(ncurses_mouse_trafo);
ZEND_FUNCTION(ncurses_wmouse_trafo);
/* The reverse of init_pair: the pair number goes in, and the two colours come back through
   references. color_content does the same for init_color with three references. */
ZEND_FUNCTION(ncurses_pair_content);
ZEND_FUNCTION(ncurses_color_content);
/* The text comes back through the by-reference buffer, and the declared result is an integer or
   false. A script that assigns the return value and expects text would get a number. */
ZEND_FUNCTION(ncurses_instr);
/* Its block, with no argument and a string or false as the result, also serves killchar,
   erasechar, longname and termname. A returned string can be "0", which PHP treats as false, so
   callers need === false to recognise failure. */
ZEND_FUNCTION(ncurses_inch);
ZEND_FUNCTION(ncurses_killchar);
ZEND_FUNCTION(ncurses_erasechar);
ZEND_FUNCTION(ncurses_longname);
ZEND_FUNCTION(ncurses_termname);


/* The table that makes the functions callable from PHP: each entry ties a name to its C handler
   and its argument block, and ZEND_FE_END marks where PHP stops reading. ncurses_module_entry in
   module.cpp points to it. Each entry takes the address of its handler, so a function that is
   listed but defined nowhere shows up as an unresolved symbol. The table is static, so each source
   file that includes this header gets its own copy. */
static const zend_function_entry ext_functions[] = {
	ZEND_FE(ncurses_init, arginfo_ncurses_init)
	ZEND_FE(ncurses_end, arginfo_ncurses_end)
	ZEND_FE(ncurses_attrset, arginfo_ncurses_attrset)
	ZEND_FE(ncurses_attron, arginfo_ncurses_attron)
	ZEND_FE(ncurses_attroff, arginfo_ncurses_attroff)
	ZEND_FE(ncurses_standout, arginfo_ncurses_standout)
	ZEND_FE(ncurses_standend, arginfo_ncurses_standend)
	ZEND_FE(ncurses_color_set, arginfo_ncurses_color_set)
	ZEND_FE(ncurses_bkgd, arginfo_ncurses_bkgd)
	ZEND_FE(ncurses_bkgdset, arginfo_ncurses_bkgdset)
	ZEND_FE(ncurses_addch, arginfo_ncurses_addch)
	ZEND_FE(ncurses_addstr, arginfo_ncurses_addstr)
	ZEND_FE(ncurses_addnstr, arginfo_ncurses_addnstr)
	ZEND_FE(ncurses_addchstr, arginfo_ncurses_addchstr)
	ZEND_FE(ncurses_addchnstr, arginfo_ncurses_addchnstr)
	ZEND_FE(ncurses_echochar, arginfo_ncurses_echochar)
	ZEND_FE(ncurses_insch, arginfo_ncurses_insch)
	ZEND_FE(ncurses_insstr, arginfo_ncurses_insstr)
	ZEND_FE(ncurses_hline, arginfo_ncurses_hline)
	ZEND_FE(ncurses_vline, arginfo_ncurses_vline)
	ZEND_FE(ncurses_border, arginfo_ncurses_border)
	ZEND_FE(ncurses_move, arginfo_ncurses_move)
	ZEND_FE(ncurses_mvaddch, arginfo_ncurses_mvaddch)
	ZEND_FE(ncurses_mvaddstr, arginfo_ncurses_mvaddstr)
	ZEND_FE(ncurses_mvaddnstr, arginfo_ncurses_mvaddnstr)
	ZEND_FE(ncurses_mvaddchstr, arginfo_ncurses_mvaddchstr)
	ZEND_FE(ncurses_mvaddchnstr, arginfo_ncurses_mvaddchnstr)
	ZEND_FE(ncurses_mvgetch, arginfo_ncurses_mvgetch)
	ZEND_FE(ncurses_mvinch, arginfo_ncurses_mvinch)
	ZEND_FE(ncurses_mvdelch, arginfo_ncurses_mvdelch)
	ZEND_FE(ncurses_mvhline, arginfo_ncurses_mvhline)
	ZEND_FE(ncurses_mvvline, arginfo_ncurses_mvvline)
	ZEND_FE(ncurses_clear, arginfo_ncurses_clear)
	ZEND_FE(ncurses_erase, arginfo_ncurses_erase)
	ZEND_FE(ncurses_clrtoeol, arginfo_ncurses_clrtoeol)
	ZEND_FE(ncurses_clrtobot, arginfo_ncurses_clrtobot)
	ZEND_FE(ncurses_delch, arginfo_ncurses_delch)
	ZEND_FE(ncurses_insertln, arginfo_ncurses_insertln)
	ZEND_FE(ncurses_deleteln, arginfo_ncurses_deleteln)
	ZEND_FE(ncurses_insdelln, arginfo_ncurses_insdelln)
	ZEND_FE(ncurses_scrl, arginfo_ncurses_scrl)
	ZEND_FE(ncurses_refresh, arginfo_ncurses_refresh)
	ZEND_FE(ncurses_getch, arginfo_ncurses_getch)
	ZEND_FE(ncurses_timeout, arginfo_ncurses_timeout)
	ZEND_FE(ncurses_cbreak, arginfo_ncurses_cbreak)
	ZEND_FE(ncurses_nocbreak, arginfo_ncurses_nocbreak)
	ZEND_FE(ncurses_raw, arginfo_ncurses_raw)
	ZEND_FE(ncurses_noraw, arginfo_ncurses_noraw)
	ZEND_FE(ncurses_echo, arginfo_ncurses_echo)
	ZEND_FE(ncurses_noecho, arginfo_ncurses_noecho)
	ZEND_FE(ncurses_nl, arginfo_ncurses_nl)
	ZEND_FE(ncurses_nonl, arginfo_ncurses_nonl)
	ZEND_FE(ncurses_savetty, arginfo_ncurses_savetty)
	ZEND_FE(ncurses_resetty, arginfo_ncurses_resetty)
	ZEND_FE(ncurses_def_shell_mode, arginfo_ncurses_def_shell_mode)
	ZEND_FE(ncurses_def_prog_mode, arginfo_ncurses_def_prog_mode)
	ZEND_FE(ncurses_reset_shell_mode, arginfo_ncurses_reset_shell_mode)
	ZEND_FE(ncurses_reset_prog_mode, arginfo_ncurses_reset_prog_mode)
	ZEND_FE(ncurses_flushinp, arginfo_ncurses_flushinp)
	ZEND_FE(ncurses_beep, arginfo_ncurses_beep)
	ZEND_FE(ncurses_flash, arginfo_ncurses_flash)
	ZEND_FE(ncurses_doupdate, arginfo_ncurses_doupdate)
	ZEND_FE(ncurses_baudrate, arginfo_ncurses_baudrate)
	ZEND_FE(ncurses_termattrs, arginfo_ncurses_termattrs)
	ZEND_FE(ncurses_qiflush, arginfo_ncurses_qiflush)
	ZEND_FE(ncurses_noqiflush, arginfo_ncurses_noqiflush)
	ZEND_FE(ncurses_filter, arginfo_ncurses_filter)
	ZEND_FE(ncurses_isendwin, arginfo_ncurses_isendwin)
	ZEND_FE(ncurses_has_il, arginfo_ncurses_has_il)
	ZEND_FE(ncurses_has_ic, arginfo_ncurses_has_ic)
	ZEND_FE(ncurses_halfdelay, arginfo_ncurses_halfdelay)
	ZEND_FE(ncurses_curs_set, arginfo_ncurses_curs_set)
	ZEND_FE(ncurses_delay_output, arginfo_ncurses_delay_output)
	ZEND_FE(ncurses_napms, arginfo_ncurses_napms)
	ZEND_FE(ncurses_typeahead, arginfo_ncurses_typeahead)
	ZEND_FE(ncurses_ungetch, arginfo_ncurses_ungetch)
	ZEND_FE(ncurses_has_key, arginfo_ncurses_has_key)
	ZEND_FE(ncurses_vidattr, arginfo_ncurses_vidattr)
	ZEND_FE(ncurses_use_extended_names, arginfo_ncurses_use_extended_names)
	ZEND_FE(ncurses_use_env, arginfo_ncurses_use_env)
	ZEND_FE(ncurses_keyok, arginfo_ncurses_keyok)
	ZEND_FE(ncurses_mvcur, arginfo_ncurses_mvcur)
	ZEND_FE(ncurses_define_key, arginfo_ncurses_define_key)
	ZEND_FE(ncurses_putp, arginfo_ncurses_putp)
	ZEND_FE(ncurses_start_color, arginfo_ncurses_start_color)
	ZEND_FE(ncurses_has_colors, arginfo_ncurses_has_colors)
	ZEND_FE(ncurses_can_change_color, arginfo_ncurses_can_change_color)
	ZEND_FE(ncurses_use_default_colors, arginfo_ncurses_use_default_colors)
	ZEND_FE(ncurses_assume_default_colors, arginfo_ncurses_assume_default_colors)
	ZEND_FE(ncurses_init_pair, arginfo_ncurses_init_pair)
	ZEND_FE(ncurses_init_color, arginfo_ncurses_init_color)
	ZEND_FE(ncurses_slk_init, arginfo_ncurses_slk_init)
	ZEND_FE(ncurses_slk_set, arginfo_ncurses_slk_set)
	ZEND_FE(ncurses_slk_refresh, arginfo_ncurses_slk_refresh)
	ZEND_FE(ncurses_slk_noutrefresh, arginfo_ncurses_slk_noutrefresh)
	ZEND_FE(ncurses_slk_clear, arginfo_ncurses_slk_clear)
	ZEND_FE(ncurses_slk_restore, arginfo_ncurses_slk_restore)
	ZEND_FE(ncurses_slk_touch, arginfo_ncurses_slk_touch)
	ZEND_FE(ncurses_slk_attr, arginfo_ncurses_slk_attr)
	ZEND_FE(ncurses_slk_attrset, arginfo_ncurses_slk_attrset)
	ZEND_FE(ncurses_slk_attron, arginfo_ncurses_slk_attron)
	ZEND_FE(ncurses_slk_attroff, arginfo_ncurses_slk_attroff)
	ZEND_FE(ncurses_slk_color, arginfo_ncurses_slk_color)
	ZEND_FE(ncurses_scr_dump, arginfo_ncurses_scr_dump)
	ZEND_FE(ncurses_scr_restore, arginfo_ncurses_scr_restore)
	ZEND_FE(ncurses_scr_init, arginfo_ncurses_scr_init)
	ZEND_FE(ncurses_scr_set, arginfo_ncurses_scr_set)
	ZEND_FE(ncurses_wstandout, arginfo_ncurses_wstandout)
	ZEND_FE(ncurses_wstandend, arginfo_ncurses_wstandend)
	ZEND_FE(ncurses_wattrset, arginfo_ncurses_wattrset)
	ZEND_FE(ncurses_wattron, arginfo_ncurses_wattron)
	ZEND_FE(ncurses_wattroff, arginfo_ncurses_wattroff)
	ZEND_FE(ncurses_wcolor_set, arginfo_ncurses_wcolor_set)
	ZEND_FE(ncurses_waddch, arginfo_ncurses_waddch)
	ZEND_FE(ncurses_waddstr, arginfo_ncurses_waddstr)
	ZEND_FE(ncurses_mvwaddstr, arginfo_ncurses_mvwaddstr)
	ZEND_FE(ncurses_wmove, arginfo_ncurses_wmove)
	ZEND_FE(ncurses_wgetch, arginfo_ncurses_wgetch)
	ZEND_FE(ncurses_whline, arginfo_ncurses_whline)
	ZEND_FE(ncurses_wvline, arginfo_ncurses_wvline)
	ZEND_FE(ncurses_wborder, arginfo_ncurses_wborder)
	ZEND_FE(ncurses_wclear, arginfo_ncurses_wclear)
	ZEND_FE(ncurses_werase, arginfo_ncurses_werase)
	ZEND_FE(ncurses_wrefresh, arginfo_ncurses_wrefresh)
	ZEND_FE(ncurses_wnoutrefresh, arginfo_ncurses_wnoutrefresh)
	ZEND_FE(ncurses_keypad, arginfo_ncurses_keypad)
	ZEND_FE(ncurses_meta, arginfo_ncurses_meta)
	ZEND_FE(ncurses_getmaxyx, arginfo_ncurses_getmaxyx)
	ZEND_FE(ncurses_getyx, arginfo_ncurses_getyx)
	ZEND_FE(ncurses_newwin, arginfo_ncurses_newwin)
	ZEND_FE(ncurses_newpad, arginfo_ncurses_newpad)
	ZEND_FE(ncurses_delwin, arginfo_ncurses_delwin)
	ZEND_FE(ncurses_pnoutrefresh, arginfo_ncurses_pnoutrefresh)
	ZEND_FE(ncurses_prefresh, arginfo_ncurses_prefresh)
	ZEND_FE(ncurses_new_panel, arginfo_ncurses_new_panel)
	ZEND_FE(ncurses_del_panel, arginfo_ncurses_del_panel)
	ZEND_FE(ncurses_panel_window, arginfo_ncurses_panel_window)
	ZEND_FE(ncurses_panel_above, arginfo_ncurses_panel_above)
	ZEND_FE(ncurses_panel_below, arginfo_ncurses_panel_below)
	ZEND_FE(ncurses_replace_panel, arginfo_ncurses_replace_panel)
	ZEND_FE(ncurses_move_panel, arginfo_ncurses_move_panel)
	ZEND_FE(ncurses_top_panel, arginfo_ncurses_top_panel)
	ZEND_FE(ncurses_bottom_panel, arginfo_ncurses_bottom_panel)
	ZEND_FE(ncurses_show_panel, arginfo_ncurses_show_panel)
	ZEND_FE(ncurses_hide_panel, arginfo_ncurses_hide_panel)
	ZEND_FE(ncurses_update_panels, arginfo_ncurses_update_panels)
	ZEND_FE(ncurses_getmouse, arginfo_ncurses_getmouse)
	ZEND_FE(ncurses_ungetmouse, arginfo_ncurses_ungetmouse)
	ZEND_FE(ncurses_mousemask, arginfo_ncurses_mousemask)
	ZEND_FE(ncurses_mouseinterval, arginfo_ncurses_mouseinterval)
	ZEND_FE(ncurses_mouse_trafo, arginfo_ncurses_mouse_trafo)
	ZEND_FE(ncurses_wmouse_trafo, arginfo_ncurses_wmouse_trafo)
	ZEND_FE(ncurses_pair_content, arginfo_ncurses_pair_content)
	ZEND_FE(ncurses_color_content, arginfo_ncurses_color_content)
	ZEND_FE(ncurses_instr, arginfo_ncurses_instr)
	ZEND_FE(ncurses_inch, arginfo_ncurses_inch)
	ZEND_FE(ncurses_killchar, arginfo_ncurses_killchar)
	ZEND_FE(ncurses_erasechar, arginfo_ncurses_erasechar)
	ZEND_FE(ncurses_longname, arginfo_ncurses_longname)
	ZEND_FE(ncurses_termname, arginfo_ncurses_termname)
	ZEND_FE_END
};

/* Called once from the module's MINIT step. The parameter must keep the name module_number,
   because the REGISTER_LONG_CONSTANT macro uses a variable of that name without taking it as an
   argument. CONST_PERSISTENT keeps the constants across requests. The line-drawing constants in
   frame.cpp cannot be made here: their values come from acs_map, which curses fills in when it
   opens a terminal, so they are registered per request without that flag. */
static void register_ncurses_symbols(int module_number)
{
	/* The eight colours are numbered 0 to 7 in curses, black to white. They serve as foreground
	   and background for init_pair and as colour number for init_color; they are not attribute
	   bits and must not be combined with |. Black being 0, a test for truth cannot tell it from a
	   missing value. */
	REGISTER_LONG_CONSTANT("NCURSES_COLOR_BLACK", COLOR_BLACK, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_COLOR_RED", COLOR_RED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_COLOR_GREEN", COLOR_GREEN, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_COLOR_YELLOW", COLOR_YELLOW, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_COLOR_BLUE", COLOR_BLUE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_COLOR_MAGENTA", COLOR_MAGENTA, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_COLOR_CYAN", COLOR_CYAN, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_COLOR_WHITE", COLOR_WHITE, CONST_PERSISTENT);
	/* Zero, that is no bit at all. It has an effect with attrset, where it clears the attributes,
	   but adding it with attron or | changes nothing. */
	REGISTER_LONG_CONSTANT("NCURSES_A_NORMAL", A_NORMAL, CONST_PERSISTENT);
	/* From here to A_ITALIC each value is an attribute bit, made to be joined with |, as in
	   NCURSES_A_BOLD | NCURSES_A_UNDERLINE, and removed again with attroff. */
	REGISTER_LONG_CONSTANT("NCURSES_A_STANDOUT", A_STANDOUT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_A_UNDERLINE", A_UNDERLINE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_A_REVERSE", A_REVERSE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_A_BLINK", A_BLINK, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_A_DIM", A_DIM, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_A_BOLD", A_BOLD, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_A_PROTECT", A_PROTECT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_A_INVIS", A_INVIS, CONST_PERSISTENT);
	/* In ncurses this bit makes a character code select a line-drawing symbol. Values from acs_map
	   normally carry it already, so the NCURSES_ACS_ constants can be passed to addch as they are. */
	REGISTER_LONG_CONSTANT("NCURSES_A_ALTCHARSET", A_ALTCHARSET, CONST_PERSISTENT);
	/* The highest bit of a 32-bit cell in ncurses, 2147483648. It stays positive in the 64-bit
	   integers of PHP on common platforms. */
	REGISTER_LONG_CONSTANT("NCURSES_A_ITALIC", A_ITALIC, CONST_PERSISTENT);
	/* The last three attribute constants are masks for taking a cell apart, not attributes to set.
	   In ncurses a bold A is 0x200041: with A_CHARTEXT, 0xff, it leaves 0x41, which is 65, and
	   with A_ATTRIBUTES it leaves 0x200000, the bold bit. A_COLOR picks out the colour pair, whose
	   bits lie within A_ATTRIBUTES as well. */
	REGISTER_LONG_CONSTANT("NCURSES_A_CHARTEXT", A_CHARTEXT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_A_COLOR", A_COLOR, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_A_ATTRIBUTES", A_ATTRIBUTES, CONST_PERSISTENT);
	/* Key codes start above 255, so they cannot be mistaken for a byte of ordinary input; KEY_DOWN
	   is 258 in ncurses. They are plain numbers to compare with ==, not bits to test with &. Reads
	   give them just when keypad is on for the window. */
	REGISTER_LONG_CONSTANT("NCURSES_KEY_DOWN", KEY_DOWN, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_UP", KEY_UP, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_LEFT", KEY_LEFT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_RIGHT", KEY_RIGHT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_HOME", KEY_HOME, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_END", KEY_END, CONST_PERSISTENT);
	/* Many terminals send 127 or 8 for the Backspace key without curses turning it into this code,
	   so scripts usually accept all three values. */
	REGISTER_LONG_CONSTANT("NCURSES_KEY_BACKSPACE", KEY_BACKSPACE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_DL", KEY_DL, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_IL", KEY_IL, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_DC", KEY_DC, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_IC", KEY_IC, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_EIC", KEY_EIC, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_CLEAR", KEY_CLEAR, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_EOS", KEY_EOS, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_EOL", KEY_EOL, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SF", KEY_SF, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SR", KEY_SR, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_NPAGE", KEY_NPAGE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_PPAGE", KEY_PPAGE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_STAB", KEY_STAB, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_CTAB", KEY_CTAB, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_CATAB", KEY_CATAB, CONST_PERSISTENT);
	/* Usually the Enter key of the numeric keypad. The main Return key comes as character 13 after
	   ncurses_init, because of its call of nonl(), so testing for this constant alone would miss
	   it. */
	REGISTER_LONG_CONSTANT("NCURSES_KEY_ENTER", KEY_ENTER, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SRESET", KEY_SRESET, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_RESET", KEY_RESET, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_PRINT", KEY_PRINT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_LL", KEY_LL, CONST_PERSISTENT);
	/* The letter gives the row and the digit the column on the numeric keypad: A1 is upper left,
	   A3 upper right, B2 the centre, C1 lower left and C3 lower right. */
	REGISTER_LONG_CONSTANT("NCURSES_KEY_A1", KEY_A1, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_A3", KEY_A3, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_B2", KEY_B2, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_C1", KEY_C1, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_C3", KEY_C3, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_BTAB", KEY_BTAB, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_BEG", KEY_BEG, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_CANCEL", KEY_CANCEL, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_CLOSE", KEY_CLOSE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_COMMAND", KEY_COMMAND, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_COPY", KEY_COPY, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_CREATE", KEY_CREATE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_EXIT", KEY_EXIT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_FIND", KEY_FIND, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_HELP", KEY_HELP, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_MARK", KEY_MARK, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_MESSAGE", KEY_MESSAGE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_MOVE", KEY_MOVE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_NEXT", KEY_NEXT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_OPEN", KEY_OPEN, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_OPTIONS", KEY_OPTIONS, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_PREVIOUS", KEY_PREVIOUS, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_REDO", KEY_REDO, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_REFERENCE", KEY_REFERENCE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_REFRESH", KEY_REFRESH, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_REPLACE", KEY_REPLACE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_RESTART", KEY_RESTART, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_RESUME", KEY_RESUME, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SAVE", KEY_SAVE, CONST_PERSISTENT);
	/* From here many names have an extra S for the shifted key, so SEND is shifted END and SHOME
	   is shifted HOME. SELECT and SUSPEND in the same stretch, and SAVE just above, are ordinary
	   keys whose names happen to start with S; shifted SAVE and SUSPEND are SSAVE and SSUSPEND. */
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SBEG", KEY_SBEG, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SCANCEL", KEY_SCANCEL, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SCOMMAND", KEY_SCOMMAND, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SCOPY", KEY_SCOPY, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SCREATE", KEY_SCREATE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SDC", KEY_SDC, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SDL", KEY_SDL, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SELECT", KEY_SELECT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SEND", KEY_SEND, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SEOL", KEY_SEOL, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SEXIT", KEY_SEXIT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SFIND", KEY_SFIND, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SHELP", KEY_SHELP, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SHOME", KEY_SHOME, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SIC", KEY_SIC, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SLEFT", KEY_SLEFT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SMESSAGE", KEY_SMESSAGE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SMOVE", KEY_SMOVE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SNEXT", KEY_SNEXT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SOPTIONS", KEY_SOPTIONS, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SPREVIOUS", KEY_SPREVIOUS, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SPRINT", KEY_SPRINT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SREDO", KEY_SREDO, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SREPLACE", KEY_SREPLACE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SRIGHT", KEY_SRIGHT, CONST_PERSISTENT);
	/* The spelling SRSUME comes from the curses header. The PHP name copies it, so scripts have to
	   use it in this form. */
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SRSUME", KEY_SRSUME, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SSAVE", KEY_SSAVE, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SSUSPEND", KEY_SSUSPEND, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SUNDO", KEY_SUNDO, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_SUSPEND", KEY_SUSPEND, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_UNDO", KEY_UNDO, CONST_PERSISTENT);
	/* Not a key on the keyboard: a read returns it when a mouse event is waiting, and getmouse
	   then fetches the details. It appears just for events that mousemask has asked for. */
	REGISTER_LONG_CONSTANT("NCURSES_KEY_MOUSE", KEY_MOUSE, CONST_PERSISTENT);
	/* Also not a keypress. ncurses returns it from a read after it has adapted to a new terminal
	   size, which is the moment for a script to ask getmaxyx again and redraw. */
	REGISTER_LONG_CONSTANT("NCURSES_KEY_RESIZE", KEY_RESIZE, CONST_PERSISTENT);
	/* Lower and upper limit of the key codes, 257 and 511 in ncurses, useful for checking whether
	   a read gave a special key. They are bounds and not keys to wait for. */
	REGISTER_LONG_CONSTANT("NCURSES_KEY_MIN", KEY_MIN, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_MAX", KEY_MAX, CONST_PERSISTENT);
	/* Mouse constants are bits, to be joined for mousemask and tested with & in an event. In the
	   ncurses interface that has five buttons, each button takes 5 bits: released 1, pressed 2,
	   clicked 4, double 8, triple 16, moved up by 5 for each further button. BUTTON1_PRESSED is
	   thus 2 and BUTTON2_PRESSED is 2 << 5 = 64. */
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON1_PRESSED", BUTTON1_PRESSED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON1_RELEASED", BUTTON1_RELEASED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON1_CLICKED", BUTTON1_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON1_DOUBLE_CLICKED", BUTTON1_DOUBLE_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON1_TRIPLE_CLICKED", BUTTON1_TRIPLE_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON2_PRESSED", BUTTON2_PRESSED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON2_RELEASED", BUTTON2_RELEASED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON2_CLICKED", BUTTON2_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON2_DOUBLE_CLICKED", BUTTON2_DOUBLE_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON2_TRIPLE_CLICKED", BUTTON2_TRIPLE_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON3_PRESSED", BUTTON3_PRESSED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON3_RELEASED", BUTTON3_RELEASED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON3_CLICKED", BUTTON3_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON3_DOUBLE_CLICKED", BUTTON3_DOUBLE_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON3_TRIPLE_CLICKED", BUTTON3_TRIPLE_CLICKED, CONST_PERSISTENT);
	/* Terminals commonly report turning the mouse wheel up as a press of button 4, and turning it
	   down as a press of button 5, so these two buttons matter even for a mouse without extra
	   buttons. */
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON4_PRESSED", BUTTON4_PRESSED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON4_RELEASED", BUTTON4_RELEASED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON4_CLICKED", BUTTON4_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON4_DOUBLE_CLICKED", BUTTON4_DOUBLE_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON4_TRIPLE_CLICKED", BUTTON4_TRIPLE_CLICKED, CONST_PERSISTENT);
	/* curses.h defines the button 5 names just in its newer mouse interface, so the module needs
	   headers with that interface to compile. With 4 * 5 = 20 bits below it, BUTTON5_PRESSED is 2
	   << 20 = 2097152. */
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON5_PRESSED", BUTTON5_PRESSED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON5_RELEASED", BUTTON5_RELEASED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON5_CLICKED", BUTTON5_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON5_DOUBLE_CLICKED", BUTTON5_DOUBLE_CLICKED, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON5_TRIPLE_CLICKED", BUTTON5_TRIPLE_CLICKED, CONST_PERSISTENT);
	/* The three modifier bits come on top of a button bit in the same event. A test for a click
	   with == therefore fails when Shift is held, while a test with & still works. */
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON_SHIFT", BUTTON_SHIFT, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON_CTRL", BUTTON_CTRL, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_BUTTON_ALT", BUTTON_ALT, CONST_PERSISTENT);
	/* In ncurses this is REPORT_MOUSE_POSITION minus 1, that is every bit below that one. It
	   covers the buttons and modifiers but not movement, so a script that wants to follow the
	   pointer has to join both constants. */
	REGISTER_LONG_CONSTANT("NCURSES_ALL_MOUSE_EVENTS", ALL_MOUSE_EVENTS, CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_REPORT_MOUSE_POSITION", REPORT_MOUSE_POSITION, CONST_PERSISTENT);
	/* KEY_F(n) adds n to the code of F0, which is 264 in ncurses, so F1 is 265 and F10 is 274. PHP
	   has no matching macro, which is why the numbers are registered one name at a time; a script
	   can also compute NCURSES_KEY_F0 + n itself. */
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F0", KEY_F(0), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F1", KEY_F(1), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F2", KEY_F(2), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F3", KEY_F(3), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F4", KEY_F(4), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F5", KEY_F(5), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F6", KEY_F(6), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F7", KEY_F(7), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F8", KEY_F(8), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F9", KEY_F(9), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F10", KEY_F(10), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F11", KEY_F(11), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F12", KEY_F(12), CONST_PERSISTENT);
	/* Keyboards rarely have keys from here on. Terminals often use these codes for function keys
	   pressed with a modifier; with xterm-like descriptions Shift and F1 commonly arrives as F13,
	   that is 264 + 13 = 277. */
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F13", KEY_F(13), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F14", KEY_F(14), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F15", KEY_F(15), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F16", KEY_F(16), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F17", KEY_F(17), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F18", KEY_F(18), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F19", KEY_F(19), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F20", KEY_F(20), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F21", KEY_F(21), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F22", KEY_F(22), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F23", KEY_F(23), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F24", KEY_F(24), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F25", KEY_F(25), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F26", KEY_F(26), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F27", KEY_F(27), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F28", KEY_F(28), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F29", KEY_F(29), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F30", KEY_F(30), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F31", KEY_F(31), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F32", KEY_F(32), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F33", KEY_F(33), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F34", KEY_F(34), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F35", KEY_F(35), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F36", KEY_F(36), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F37", KEY_F(37), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F38", KEY_F(38), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F39", KEY_F(39), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F40", KEY_F(40), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F41", KEY_F(41), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F42", KEY_F(42), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F43", KEY_F(43), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F44", KEY_F(44), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F45", KEY_F(45), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F46", KEY_F(46), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F47", KEY_F(47), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F48", KEY_F(48), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F49", KEY_F(49), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F50", KEY_F(50), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F51", KEY_F(51), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F52", KEY_F(52), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F53", KEY_F(53), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F54", KEY_F(54), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F55", KEY_F(55), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F56", KEY_F(56), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F57", KEY_F(57), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F58", KEY_F(58), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F59", KEY_F(59), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F60", KEY_F(60), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F61", KEY_F(61), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F62", KEY_F(62), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F63", KEY_F(63), CONST_PERSISTENT);
	REGISTER_LONG_CONSTANT("NCURSES_KEY_F64", KEY_F(64), CONST_PERSISTENT);
}
