/* SPDX-License-Identifier: MIT */
/* The server's debug messages: selected by a bit mask, written to standard error and,
   when one is set, to an extra log stream. */
#ifndef VARDEL_DIRSERVER_DEBUG_LOG_H
#define VARDEL_DIRSERVER_DEBUG_LOG_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Prints the message when debug and level share a bit; at most 4095 bytes of it, with
   no newline or prefix added. */
void lutil_debug(int debug, int level, const char *fmt, ...) __attribute__((format(printf, 3, 4)));

/* Sets the extra log stream (none switches it off) for these messages and for the BER
   library's own; the caller keeps owning it. Always 0. */
int lutil_debug_file(FILE *file);

#ifdef __cplusplus
}
#endif

#endif
