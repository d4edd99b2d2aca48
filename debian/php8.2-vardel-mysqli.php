mod php-mysqli/mysqli.ini
