<?php

/**
 * The functions and constants of the ncurses extension, with their types. The
 * build turns this into ncurses_arginfo.h with PHP's gen_stub.php. STDSCR and
 * the NCURSES_ACS_ line-drawing constants are not here: ncurses_init makes
 * them, for the rest of the request, once curses knows the terminal.
 *
 * @generate-class-entries
 */

/**
 * @var int
 * @cvalue COLOR_BLACK
 */
const NCURSES_COLOR_BLACK = UNKNOWN;
/**
 * @var int
 * @cvalue COLOR_RED
 */
const NCURSES_COLOR_RED = UNKNOWN;
/**
 * @var int
 * @cvalue COLOR_GREEN
 */
const NCURSES_COLOR_GREEN = UNKNOWN;
/**
 * @var int
 * @cvalue COLOR_YELLOW
 */
const NCURSES_COLOR_YELLOW = UNKNOWN;
/**
 * @var int
 * @cvalue COLOR_BLUE
 */
const NCURSES_COLOR_BLUE = UNKNOWN;
/**
 * @var int
 * @cvalue COLOR_MAGENTA
 */
const NCURSES_COLOR_MAGENTA = UNKNOWN;
/**
 * @var int
 * @cvalue COLOR_CYAN
 */
const NCURSES_COLOR_CYAN = UNKNOWN;
/**
 * @var int
 * @cvalue COLOR_WHITE
 */
const NCURSES_COLOR_WHITE = UNKNOWN;
/**
 * @var int
 * @cvalue A_NORMAL
 */
const NCURSES_A_NORMAL = UNKNOWN;
/**
 * @var int
 * @cvalue A_STANDOUT
 */
const NCURSES_A_STANDOUT = UNKNOWN;
/**
 * @var int
 * @cvalue A_UNDERLINE
 */
const NCURSES_A_UNDERLINE = UNKNOWN;
/**
 * @var int
 * @cvalue A_REVERSE
 */
const NCURSES_A_REVERSE = UNKNOWN;
/**
 * @var int
 * @cvalue A_BLINK
 */
const NCURSES_A_BLINK = UNKNOWN;
/**
 * @var int
 * @cvalue A_DIM
 */
const NCURSES_A_DIM = UNKNOWN;
/**
 * @var int
 * @cvalue A_BOLD
 */
const NCURSES_A_BOLD = UNKNOWN;
/**
 * @var int
 * @cvalue A_PROTECT
 */
const NCURSES_A_PROTECT = UNKNOWN;
/**
 * @var int
 * @cvalue A_INVIS
 */
const NCURSES_A_INVIS = UNKNOWN;
/**
 * @var int
 * @cvalue A_ALTCHARSET
 */
const NCURSES_A_ALTCHARSET = UNKNOWN;
/**
 * @var int
 * @cvalue A_ITALIC
 */
const NCURSES_A_ITALIC = UNKNOWN;
/**
 * @var int
 * @cvalue A_CHARTEXT
 */
const NCURSES_A_CHARTEXT = UNKNOWN;
/**
 * @var int
 * @cvalue A_COLOR
 */
const NCURSES_A_COLOR = UNKNOWN;
/**
 * @var int
 * @cvalue A_ATTRIBUTES
 */
const NCURSES_A_ATTRIBUTES = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_DOWN
 */
const NCURSES_KEY_DOWN = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_UP
 */
const NCURSES_KEY_UP = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_LEFT
 */
const NCURSES_KEY_LEFT = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_RIGHT
 */
const NCURSES_KEY_RIGHT = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_HOME
 */
const NCURSES_KEY_HOME = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_END
 */
const NCURSES_KEY_END = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_BACKSPACE
 */
const NCURSES_KEY_BACKSPACE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_DL
 */
const NCURSES_KEY_DL = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_IL
 */
const NCURSES_KEY_IL = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_DC
 */
const NCURSES_KEY_DC = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_IC
 */
const NCURSES_KEY_IC = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_EIC
 */
const NCURSES_KEY_EIC = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_CLEAR
 */
const NCURSES_KEY_CLEAR = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_EOS
 */
const NCURSES_KEY_EOS = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_EOL
 */
const NCURSES_KEY_EOL = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SF
 */
const NCURSES_KEY_SF = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SR
 */
const NCURSES_KEY_SR = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_NPAGE
 */
const NCURSES_KEY_NPAGE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_PPAGE
 */
const NCURSES_KEY_PPAGE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_STAB
 */
const NCURSES_KEY_STAB = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_CTAB
 */
const NCURSES_KEY_CTAB = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_CATAB
 */
const NCURSES_KEY_CATAB = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_ENTER
 */
const NCURSES_KEY_ENTER = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SRESET
 */
const NCURSES_KEY_SRESET = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_RESET
 */
const NCURSES_KEY_RESET = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_PRINT
 */
const NCURSES_KEY_PRINT = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_LL
 */
const NCURSES_KEY_LL = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_A1
 */
const NCURSES_KEY_A1 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_A3
 */
const NCURSES_KEY_A3 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_B2
 */
const NCURSES_KEY_B2 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_C1
 */
const NCURSES_KEY_C1 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_C3
 */
const NCURSES_KEY_C3 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_BTAB
 */
const NCURSES_KEY_BTAB = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_BEG
 */
const NCURSES_KEY_BEG = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_CANCEL
 */
const NCURSES_KEY_CANCEL = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_CLOSE
 */
const NCURSES_KEY_CLOSE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_COMMAND
 */
const NCURSES_KEY_COMMAND = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_COPY
 */
const NCURSES_KEY_COPY = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_CREATE
 */
const NCURSES_KEY_CREATE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_EXIT
 */
const NCURSES_KEY_EXIT = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_FIND
 */
const NCURSES_KEY_FIND = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_HELP
 */
const NCURSES_KEY_HELP = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_MARK
 */
const NCURSES_KEY_MARK = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_MESSAGE
 */
const NCURSES_KEY_MESSAGE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_MOVE
 */
const NCURSES_KEY_MOVE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_NEXT
 */
const NCURSES_KEY_NEXT = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_OPEN
 */
const NCURSES_KEY_OPEN = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_OPTIONS
 */
const NCURSES_KEY_OPTIONS = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_PREVIOUS
 */
const NCURSES_KEY_PREVIOUS = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_REDO
 */
const NCURSES_KEY_REDO = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_REFERENCE
 */
const NCURSES_KEY_REFERENCE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_REFRESH
 */
const NCURSES_KEY_REFRESH = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_REPLACE
 */
const NCURSES_KEY_REPLACE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_RESTART
 */
const NCURSES_KEY_RESTART = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_RESUME
 */
const NCURSES_KEY_RESUME = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SAVE
 */
const NCURSES_KEY_SAVE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SBEG
 */
const NCURSES_KEY_SBEG = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SCANCEL
 */
const NCURSES_KEY_SCANCEL = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SCOMMAND
 */
const NCURSES_KEY_SCOMMAND = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SCOPY
 */
const NCURSES_KEY_SCOPY = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SCREATE
 */
const NCURSES_KEY_SCREATE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SDC
 */
const NCURSES_KEY_SDC = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SDL
 */
const NCURSES_KEY_SDL = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SELECT
 */
const NCURSES_KEY_SELECT = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SEND
 */
const NCURSES_KEY_SEND = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SEOL
 */
const NCURSES_KEY_SEOL = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SEXIT
 */
const NCURSES_KEY_SEXIT = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SFIND
 */
const NCURSES_KEY_SFIND = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SHELP
 */
const NCURSES_KEY_SHELP = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SHOME
 */
const NCURSES_KEY_SHOME = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SIC
 */
const NCURSES_KEY_SIC = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SLEFT
 */
const NCURSES_KEY_SLEFT = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SMESSAGE
 */
const NCURSES_KEY_SMESSAGE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SMOVE
 */
const NCURSES_KEY_SMOVE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SNEXT
 */
const NCURSES_KEY_SNEXT = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SOPTIONS
 */
const NCURSES_KEY_SOPTIONS = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SPREVIOUS
 */
const NCURSES_KEY_SPREVIOUS = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SPRINT
 */
const NCURSES_KEY_SPRINT = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SREDO
 */
const NCURSES_KEY_SREDO = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SREPLACE
 */
const NCURSES_KEY_SREPLACE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SRIGHT
 */
const NCURSES_KEY_SRIGHT = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SRSUME
 */
const NCURSES_KEY_SRSUME = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SSAVE
 */
const NCURSES_KEY_SSAVE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SSUSPEND
 */
const NCURSES_KEY_SSUSPEND = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SUNDO
 */
const NCURSES_KEY_SUNDO = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_SUSPEND
 */
const NCURSES_KEY_SUSPEND = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_UNDO
 */
const NCURSES_KEY_UNDO = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_MOUSE
 */
const NCURSES_KEY_MOUSE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_RESIZE
 */
const NCURSES_KEY_RESIZE = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_MIN
 */
const NCURSES_KEY_MIN = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_MAX
 */
const NCURSES_KEY_MAX = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON1_PRESSED
 */
const NCURSES_BUTTON1_PRESSED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON1_RELEASED
 */
const NCURSES_BUTTON1_RELEASED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON1_CLICKED
 */
const NCURSES_BUTTON1_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON1_DOUBLE_CLICKED
 */
const NCURSES_BUTTON1_DOUBLE_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON1_TRIPLE_CLICKED
 */
const NCURSES_BUTTON1_TRIPLE_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON2_PRESSED
 */
const NCURSES_BUTTON2_PRESSED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON2_RELEASED
 */
const NCURSES_BUTTON2_RELEASED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON2_CLICKED
 */
const NCURSES_BUTTON2_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON2_DOUBLE_CLICKED
 */
const NCURSES_BUTTON2_DOUBLE_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON2_TRIPLE_CLICKED
 */
const NCURSES_BUTTON2_TRIPLE_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON3_PRESSED
 */
const NCURSES_BUTTON3_PRESSED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON3_RELEASED
 */
const NCURSES_BUTTON3_RELEASED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON3_CLICKED
 */
const NCURSES_BUTTON3_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON3_DOUBLE_CLICKED
 */
const NCURSES_BUTTON3_DOUBLE_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON3_TRIPLE_CLICKED
 */
const NCURSES_BUTTON3_TRIPLE_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON4_PRESSED
 */
const NCURSES_BUTTON4_PRESSED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON4_RELEASED
 */
const NCURSES_BUTTON4_RELEASED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON4_CLICKED
 */
const NCURSES_BUTTON4_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON4_DOUBLE_CLICKED
 */
const NCURSES_BUTTON4_DOUBLE_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON4_TRIPLE_CLICKED
 */
const NCURSES_BUTTON4_TRIPLE_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON5_PRESSED
 */
const NCURSES_BUTTON5_PRESSED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON5_RELEASED
 */
const NCURSES_BUTTON5_RELEASED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON5_CLICKED
 */
const NCURSES_BUTTON5_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON5_DOUBLE_CLICKED
 */
const NCURSES_BUTTON5_DOUBLE_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON5_TRIPLE_CLICKED
 */
const NCURSES_BUTTON5_TRIPLE_CLICKED = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON_SHIFT
 */
const NCURSES_BUTTON_SHIFT = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON_CTRL
 */
const NCURSES_BUTTON_CTRL = UNKNOWN;
/**
 * @var int
 * @cvalue BUTTON_ALT
 */
const NCURSES_BUTTON_ALT = UNKNOWN;
/**
 * @var int
 * @cvalue ALL_MOUSE_EVENTS
 */
const NCURSES_ALL_MOUSE_EVENTS = UNKNOWN;
/**
 * @var int
 * @cvalue REPORT_MOUSE_POSITION
 */
const NCURSES_REPORT_MOUSE_POSITION = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(0)
 */
const NCURSES_KEY_F0 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(1)
 */
const NCURSES_KEY_F1 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(2)
 */
const NCURSES_KEY_F2 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(3)
 */
const NCURSES_KEY_F3 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(4)
 */
const NCURSES_KEY_F4 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(5)
 */
const NCURSES_KEY_F5 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(6)
 */
const NCURSES_KEY_F6 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(7)
 */
const NCURSES_KEY_F7 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(8)
 */
const NCURSES_KEY_F8 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(9)
 */
const NCURSES_KEY_F9 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(10)
 */
const NCURSES_KEY_F10 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(11)
 */
const NCURSES_KEY_F11 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(12)
 */
const NCURSES_KEY_F12 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(13)
 */
const NCURSES_KEY_F13 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(14)
 */
const NCURSES_KEY_F14 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(15)
 */
const NCURSES_KEY_F15 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(16)
 */
const NCURSES_KEY_F16 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(17)
 */
const NCURSES_KEY_F17 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(18)
 */
const NCURSES_KEY_F18 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(19)
 */
const NCURSES_KEY_F19 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(20)
 */
const NCURSES_KEY_F20 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(21)
 */
const NCURSES_KEY_F21 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(22)
 */
const NCURSES_KEY_F22 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(23)
 */
const NCURSES_KEY_F23 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(24)
 */
const NCURSES_KEY_F24 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(25)
 */
const NCURSES_KEY_F25 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(26)
 */
const NCURSES_KEY_F26 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(27)
 */
const NCURSES_KEY_F27 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(28)
 */
const NCURSES_KEY_F28 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(29)
 */
const NCURSES_KEY_F29 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(30)
 */
const NCURSES_KEY_F30 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(31)
 */
const NCURSES_KEY_F31 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(32)
 */
const NCURSES_KEY_F32 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(33)
 */
const NCURSES_KEY_F33 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(34)
 */
const NCURSES_KEY_F34 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(35)
 */
const NCURSES_KEY_F35 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(36)
 */
const NCURSES_KEY_F36 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(37)
 */
const NCURSES_KEY_F37 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(38)
 */
const NCURSES_KEY_F38 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(39)
 */
const NCURSES_KEY_F39 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(40)
 */
const NCURSES_KEY_F40 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(41)
 */
const NCURSES_KEY_F41 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(42)
 */
const NCURSES_KEY_F42 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(43)
 */
const NCURSES_KEY_F43 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(44)
 */
const NCURSES_KEY_F44 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(45)
 */
const NCURSES_KEY_F45 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(46)
 */
const NCURSES_KEY_F46 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(47)
 */
const NCURSES_KEY_F47 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(48)
 */
const NCURSES_KEY_F48 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(49)
 */
const NCURSES_KEY_F49 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(50)
 */
const NCURSES_KEY_F50 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(51)
 */
const NCURSES_KEY_F51 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(52)
 */
const NCURSES_KEY_F52 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(53)
 */
const NCURSES_KEY_F53 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(54)
 */
const NCURSES_KEY_F54 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(55)
 */
const NCURSES_KEY_F55 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(56)
 */
const NCURSES_KEY_F56 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(57)
 */
const NCURSES_KEY_F57 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(58)
 */
const NCURSES_KEY_F58 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(59)
 */
const NCURSES_KEY_F59 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(60)
 */
const NCURSES_KEY_F60 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(61)
 */
const NCURSES_KEY_F61 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(62)
 */
const NCURSES_KEY_F62 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(63)
 */
const NCURSES_KEY_F63 = UNKNOWN;
/**
 * @var int
 * @cvalue KEY_F(64)
 */
const NCURSES_KEY_F64 = UNKNOWN;

function ncurses_init(): false|null {}

function ncurses_end(): int|false {}

function ncurses_attrset(int $attributes): int|false {}

function ncurses_attron(int $attributes): int|false {}

function ncurses_attroff(int $attributes): int|false {}

function ncurses_standout(): int|false {}

function ncurses_standend(): int|false {}

function ncurses_color_set(int $pair): int|false {}

function ncurses_bkgd(int $attrchar): int|false {}

function ncurses_bkgdset(int $attrchar): false|null {}

function ncurses_addch(int $ch): int|false {}

function ncurses_addstr(string $text): int|false {}

function ncurses_addnstr(string $text, int $n): int|false {}

function ncurses_addchstr(string $s): int|false {}

function ncurses_addchnstr(string $s, int $n): int|false {}

function ncurses_echochar(int $character): int|false {}

function ncurses_insch(int $character): int|false {}

function ncurses_insstr(string $text): int|false {}

function ncurses_hline(int $charattr, int $n): int|false {}

function ncurses_vline(int $charattr, int $n): int|false {}

function ncurses_border(int $left, int $right, int $top, int $bottom, int $tl_corner, int $tr_corner, int $bl_corner, int $br_corner): int|false {}

function ncurses_move(int $y, int $x): int|false {}

function ncurses_mvaddch(int $y, int $x, int $c): int|false {}

function ncurses_mvaddstr(int $y, int $x, string $s): int|false {}

function ncurses_mvaddnstr(int $y, int $x, string $s, int $n): int|false {}

function ncurses_mvaddchstr(int $y, int $x, string $s): int|false {}

function ncurses_mvaddchnstr(int $y, int $x, string $s, int $n): int|false {}

function ncurses_mvgetch(int $y, int $x): int|false {}

function ncurses_mvinch(int $y, int $x): int|false {}

function ncurses_mvdelch(int $y, int $x): int|false {}

function ncurses_mvhline(int $y, int $x, int $attrchar, int $n): int|false {}

function ncurses_mvvline(int $y, int $x, int $attrchar, int $n): int|false {}

function ncurses_clear(): int|false {}

function ncurses_erase(): int|false {}

function ncurses_clrtoeol(): int|false {}

function ncurses_clrtobot(): int|false {}

function ncurses_delch(): int|false {}

function ncurses_insertln(): int|false {}

function ncurses_deleteln(): int|false {}

function ncurses_insdelln(int $count): int|false {}

function ncurses_scrl(int $count): int|false {}

function ncurses_refresh(): int|false {}

function ncurses_getch(): int|false {}

function ncurses_timeout(int $millisec): false|null {}

function ncurses_cbreak(): int|false {}

function ncurses_nocbreak(): int|false {}

function ncurses_raw(): int|false {}

function ncurses_noraw(): int|false {}

function ncurses_echo(): int|false {}

function ncurses_noecho(): int|false {}

function ncurses_nl(): int|false {}

function ncurses_nonl(): int|false {}

function ncurses_savetty(): int|false {}

function ncurses_resetty(): int|false {}

function ncurses_def_shell_mode(): int|false {}

function ncurses_def_prog_mode(): int|false {}

function ncurses_reset_shell_mode(): int|false {}

function ncurses_reset_prog_mode(): int|false {}

function ncurses_flushinp(): int|false {}

function ncurses_beep(): int|false {}

function ncurses_flash(): int|false {}

function ncurses_doupdate(): int|false {}

function ncurses_baudrate(): int|false {}

function ncurses_termattrs(): int|false {}

function ncurses_qiflush(): false|null {}

function ncurses_noqiflush(): false|null {}

function ncurses_filter(): false|null {}

function ncurses_isendwin(): int|false {}

function ncurses_has_il(): int|false {}

function ncurses_has_ic(): int|false {}

function ncurses_halfdelay(int $tenth): int|false {}

function ncurses_curs_set(int $visibility): int|false {}

function ncurses_delay_output(int $milliseconds): int|false {}

function ncurses_napms(int $milliseconds): int|false {}

function ncurses_typeahead(int $fd): int|false {}

function ncurses_ungetch(int $keycode): int|false {}

function ncurses_has_key(int $keycode): int|false {}

function ncurses_vidattr(int $intarg): int|false {}

function ncurses_use_extended_names(int $flag): int|false {}

function ncurses_use_env(int $flag): false|null {}

function ncurses_keyok(int $keycode, int $enable): int|false {}

function ncurses_mvcur(int $old_y, int $old_x, int $new_y, int $new_x): int|false {}

function ncurses_define_key(string $definition, int $keycode): int|false {}

function ncurses_putp(string $text): int|false {}

function ncurses_start_color(): int|false {}

function ncurses_has_colors(): bool {}

function ncurses_can_change_color(): int|false {}

function ncurses_use_default_colors(): int|false {}

function ncurses_assume_default_colors(int $fg, int $bg): int|false {}

function ncurses_init_pair(int $pair, int $fg, int $bg): int|false {}

function ncurses_init_color(int $color, int $r, int $g, int $b): int|false {}

function ncurses_slk_init(int $format): int {}

function ncurses_slk_set(int $labelnr, string $label, int $format): bool {}

function ncurses_slk_refresh(): int|false {}

function ncurses_slk_noutrefresh(): int|false {}

function ncurses_slk_clear(): int|false {}

function ncurses_slk_restore(): int|false {}

function ncurses_slk_touch(): int|false {}

function ncurses_slk_attr(): int|false {}

function ncurses_slk_attrset(int $intarg): int|false {}

function ncurses_slk_attron(int $intarg): int|false {}

function ncurses_slk_attroff(int $intarg): int|false {}

function ncurses_slk_color(int $intarg): int|false {}

function ncurses_scr_dump(string $filename): int|false {}

function ncurses_scr_restore(string $filename): int|false {}

function ncurses_scr_init(string $filename): int|false {}

function ncurses_scr_set(string $filename): int|false {}

/**
 * @param resource $window
 */
function ncurses_wstandout($window): int|false {}

/**
 * @param resource $window
 */
function ncurses_wstandend($window): int|false {}

/**
 * @param resource $window
 */
function ncurses_wattrset($window, int $attrs): int|false {}

/**
 * @param resource $window
 */
function ncurses_wattron($window, int $attrs): int|false {}

/**
 * @param resource $window
 */
function ncurses_wattroff($window, int $attrs): int|false {}

/**
 * @param resource $window
 */
function ncurses_wcolor_set($window, int $color_pair): int|false {}

/**
 * @param resource $window
 */
function ncurses_waddch($window, int $ch): int|false {}

/**
 * @param resource $window
 */
function ncurses_waddstr($window, string $str, int $n = 0): int|false {}

/**
 * @param resource $window
 */
function ncurses_mvwaddstr($window, int $y, int $x, string $text): int|false {}

/**
 * @param resource $window
 */
function ncurses_wmove($window, mixed $y, mixed $x): int|false {}

/**
 * @param resource $window
 */
function ncurses_wgetch($window): int|false {}

/**
 * @param resource $window
 */
function ncurses_whline($window, int $charattr, int $n): int|false {}

/**
 * @param resource $window
 */
function ncurses_wvline($window, int $charattr, int $n): int|false {}

/**
 * @param resource $window
 */
function ncurses_wborder($window, int $left, int $right, int $top, int $bottom, int $tl_corner, int $tr_corner, int $bl_corner, int $br_corner): int|false {}

/**
 * @param resource $window
 */
function ncurses_wclear($window): int|false {}

/**
 * @param resource $window
 */
function ncurses_werase($window): int|false {}

/**
 * @param resource $window
 */
function ncurses_wrefresh($window): int|false {}

/**
 * @param resource $window
 */
function ncurses_wnoutrefresh($window): int|false {}

/**
 * @param resource $window
 */
function ncurses_keypad($window, bool $bf): int|false {}

/**
 * @param resource $window
 */
function ncurses_meta($window, bool $eightbit): int|false {}

/**
 * @param resource $window
 */
function ncurses_getmaxyx($window, mixed &$y, mixed &$x): false|null {}

/**
 * @param resource $window
 */
function ncurses_getyx($window, mixed &$y, mixed &$x): false|null {}

/**
 * @return resource|false
 */
function ncurses_newwin(int $rows, int $cols, int $y, int $x) {}

/**
 * @return resource|false
 */
function ncurses_newpad(int $rows, int $cols) {}

/**
 * @param resource $window
 */
function ncurses_delwin($window): bool {}

/**
 * @param resource $pad
 */
function ncurses_pnoutrefresh($pad, int $pminrow, int $pmincol, int $sminrow, int $smincol, int $smaxrow, int $smaxcol): int|false {}

/**
 * @param resource $pad
 */
function ncurses_prefresh($pad, int $pminrow, int $pmincol, int $sminrow, int $smincol, int $smaxrow, int $smaxcol): int|false {}

/**
 * @param resource $window
 * @return resource|false
 */
function ncurses_new_panel($window) {}

/**
 * @param resource $panel
 */
function ncurses_del_panel($panel): bool {}

/**
 * @param resource $panel
 * @return resource|false
 */
function ncurses_panel_window($panel) {}

/**
 * @param resource|null $panel
 * @return resource|false
 */
function ncurses_panel_above($panel) {}

/**
 * @param resource|null $panel
 * @return resource|false
 */
function ncurses_panel_below($panel) {}

/**
 * @param resource $panel
 * @param resource $window
 */
function ncurses_replace_panel($panel, $window): int|false {}

/**
 * @param resource $panel
 */
function ncurses_move_panel($panel, int $start_y, int $start_x): int|false {}

/**
 * @param resource $panel
 */
function ncurses_top_panel($panel): int|false {}

/**
 * @param resource $panel
 */
function ncurses_bottom_panel($panel): int|false {}

/**
 * @param resource $panel
 */
function ncurses_show_panel($panel): int|false {}

/**
 * @param resource $panel
 */
function ncurses_hide_panel($panel): int|false {}

function ncurses_update_panels(): false|null {}

function ncurses_getmouse(mixed &$mevent): bool {}

function ncurses_ungetmouse(array $mevent): int|false {}

function ncurses_mousemask(int $newmask, mixed &$oldmask): int|false {}

function ncurses_mouseinterval(int $milliseconds): int|false {}

function ncurses_mouse_trafo(mixed &$y, mixed &$x, bool $toscreen): bool {}

/**
 * @param resource $window
 */
function ncurses_wmouse_trafo($window, mixed &$y, mixed &$x, bool $toscreen): bool {}

function ncurses_pair_content(int $pair, mixed &$f, mixed &$b): int|false {}

function ncurses_color_content(int $color, mixed &$r, mixed &$g, mixed &$b): int|false {}

function ncurses_instr(mixed &$buffer): int|false {}

function ncurses_inch(): string|false {}

function ncurses_killchar(): string|false {}

function ncurses_erasechar(): string|false {}

function ncurses_longname(): string|false {}

function ncurses_termname(): string|false {}
