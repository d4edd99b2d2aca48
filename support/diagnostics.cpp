// SPDX-License-Identifier: MIT
// Failure status, start-up of a tool, out-of-memory exit and usage framing.
#include "diagnostics.h"

#include <errno.h>
#include <locale.h>
#include <stdlib.h>

#include "closeout.h"
#include "version.h"

int failure_exit_status = 1;

const char vardel_locale_dir[] = VARDEL_LOCALEDIR;

namespace {
usage_text_writer usage_writer = nullptr;
bool locale_pending = false;
} // namespace

void ensure_locale() {
    // False until start_tool runs, so a program that never calls it keeps its locale untouched.
    if (!locale_pending) {
        return;
    }
    locale_pending = false;
    // Callers may be about to report errno, which loading the locale could overwrite.
    int saved = errno;
    setlocale(LC_ALL, "");
    bindtextdomain(VARDEL_TEXT_DOMAIN, vardel_locale_dir);
    textdomain(VARDEL_TEXT_DOMAIN);
    errno = saved;
}

void start_tool(int failure_status, locale_start when) {
    locale_pending = true;
    if (when == locale_start::now) {
        ensure_locale();
    }
    failure_exit_status = failure_status;
    // Handlers run in reverse order of registration, so those registered later can still write to
    // standard output.
    atexit(close_stdout_at_exit);
}

void exit_out_of_memory() {
    // Status 0 makes error() return, leaving the exit to the next line.
    error(0, 0, "%s", _("memory exhausted"));
    exit(failure_exit_status);
}

void set_usage_text(usage_text_writer writer) {
    usage_writer = writer;
}

void emit_try_help() {
    fprintf(stderr, _("Try `%s --help' for more information.\n"), program_invocation_name);
}

void emit_bug_reporting_address(FILE *out) {
    fprintf(out, _("\nReport bugs to <%s>.\n"), vardel_bug_address);
}

void usage(int status) {
    if (status != 0) {
        emit_try_help();
    } else {
        if (usage_writer) {
            usage_writer(stdout);
        }
        emit_bug_reporting_address(stdout);
    }
    // Leaving through exit() runs close_stdout_at_exit once start_tool has registered it, so help
    // text that could not be written ends in failure_exit_status instead of 0.
    exit(status);
}
