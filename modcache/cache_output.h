// SPDX-License-Identifier: MIT
// The cache that a generator writes, kept out of the modules' reach. Module code runs inside
// the generator and may print on standard output, or end the process in the middle of a
// query; neither may leave a cache that passes for a good one. So the real standard output is
// held on a private descriptor, standard output itself goes to standard error while modules
// run, and the cache is collected in memory and written out only when the run has finished.
#pragma once

#include <glib.h>

// Takes standard output over, before the cache is printed or any module is loaded: the real
// one moves to a descriptor of its own, closed on exec, and descriptor 1 then writes to
// standard error (or to /dev/null when there is none). A run that ends before
// cache_output_end, by exit or quick_exit, reports "PROGRAM: a module ended the run before
// the cache was complete" and fails with status 1, having written nothing of the cache.
void cache_output_begin(const char *program);

// Appends to the cache.
G_GNUC_PRINTF(1, 2) void cache_printf(const char *format, ...);

// Writes the whole cache to the real standard output and closes it. Returns status when all
// of it was written; otherwise reports "PROGRAM: write error: REASON" on standard error and
// returns 1, since a truncated cache redirected into place must not pass for a good one.
[[nodiscard]] int cache_output_end(int status);
