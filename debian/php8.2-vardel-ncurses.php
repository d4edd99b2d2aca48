mod php-curses/ncurses.ini
