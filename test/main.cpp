// test: evaluates the expression in its operands; the answer is the exit status.
#include <stdio.h>
#include <stdlib.h>

#include "diagnostics.h"
#include "quote.h"
#include "test.h"

char **arguments;
int argument_count;
int position;

void report_syntax_error(const char *format, const char *argument) {
    fprintf(stderr, "%s: ", arguments[0]);
    fprintf(stderr, format, argument);
    fputc('\n', stderr);
    fflush(stderr);
    exit(2);
}

void missing_argument() {
    report_syntax_error(_("missing argument after %s"), quote_name(arguments[argument_count - 1]));
}

int main(int argc, char **argv) {
    // Most runs end without a message: load the locale only when one is due.
    start_tool(2, locale_start::when_needed);
    arguments = argv;
    argument_count = argc;
    position = 1;
    if (argc < 2)
        return 1;
    bool value = evaluate_by_count(argc - 1);
    if (position != argument_count)
        report_syntax_error(_("extra argument %s"), quote_name(arguments[position]));
    return value ? 0 : 1;
}
