// SPDX-License-Identifier: MIT
// Diagnostics and the orderly end of a tool.
//
// Messages go through the C library's error() (declared here): it flushes
// standard output, writes the program name as invoked, ": ", the message and,
// for a non-zero errnum, ": " and the system's text, then a newline; a non-zero
// status ends the process with it. Fatal exits made by the library use
// failure_exit_status.
#pragma once

#include <error.h>
#include <stdio.h>

#include "i18n.h"

// Status of every fatal exit made by the support library; initially 1.
extern int failure_exit_status;

// When start_tool sets up the locale: at once, or at the first call that
// depends on it (a translated message, quoting, ensure_locale), which saves a
// tool that mostly ends without a message the cost of loading the locale.
enum class locale_start { now, when_needed };

// Start of a tool: locale from the environment, text domain "vardel" bound to
// the configured catalogue directory and made current (both as `when` says),
// failure_exit_status set, close_stdout_at_exit registered with atexit.
void start_tool(int failure_status, locale_start when = locale_start::now);

// Catalogue directory the tools bind "vardel" to (a build setting).
extern const char vardel_locale_dir[];

// Reports "memory exhausted" and exits with failure_exit_status through exit(),
// so the at-exit checks still run.
[[noreturn]] void exit_out_of_memory();

// Usage framing. A tool with a help text sets its writer once at start-up; the
// writer prints the help text (without the bug-report line) to the stream.
using usage_text_writer = void (*)(FILE *out);
void set_usage_text(usage_text_writer writer);

// With a non-zero status: only "Try `%s --help' for more information." on
// standard error. With 0: the help text on standard output followed by the
// "Report bugs to <%s>." line. Then exit(status).
[[noreturn]] void usage(int status);

// The two halves of the framing, for tools that write their own usage routine.
void emit_try_help();
void emit_bug_reporting_address(FILE *out);
