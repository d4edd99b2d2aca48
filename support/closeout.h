// SPDX-License-Identifier: MIT
// The at-exit check that standard output and standard error were written and
// closed without error.
#pragma once

#include <stdio.h>

// Closes the stream. Returns 0 on success, -1 when the stream was in error or
// the close failed (a close failing with EBADF, with nothing pending and no
// earlier error, counts as success: standard output closed before start and
// never written). When only the earlier error indicator made it fail, errno is 0.
[[nodiscard]] int close_stream_status(FILE *stream);

// Registered with atexit at start-up. Closes standard output; on failure reports
// "write error" (with the name set below, if any) and _exit()s with
// failure_exit_status. Then closes standard error; on failure _exit()s silently.
void close_stdout_at_exit();

// Name shown in the "write error" message; the pointer is kept, not copied.
void set_stdout_file_name(const char *name);
