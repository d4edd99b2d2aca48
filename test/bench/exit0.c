/* SPDX-License-Identifier: MIT */
/* The cheapest possible process: the yardstick for start-up time. */
#include <stdlib.h>

int main(void) {
    exit(0);
}
