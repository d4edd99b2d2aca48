/* The yardstick plus the locale loading every tool must do at start. */
#include <locale.h>
#include <stdlib.h>

int main(void) {
    setlocale(LC_ALL, "");
    exit(0);
}
