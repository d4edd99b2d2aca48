/* SPDX-License-Identifier: MIT */
/* A library without the initialisation function its line names. */
int noinit_something_else(void) {
    return 0;
}
