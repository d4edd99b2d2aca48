// The condition test tool: the argument cursor shared by the entry and the
// expression evaluator.
#pragma once

// The process's argument vector; element 0 is the program name as invoked.
extern char **arguments;
extern int argument_count;
// Index of the next argument not yet consumed.
extern int position;

// Writes "NAME: " and the translated format filled with argument (may be null
// when the format has no conversion), then exits with status 2.
[[noreturn]] void report_syntax_error(const char *format, const char *argument);

// "missing argument after %s" naming the last argument of the command line.
[[noreturn]] void missing_argument();

// Truth value of the n (>= 1) arguments starting at the position.
bool evaluate_by_count(int n);

// Value of the longest expression the grammar accepts from the position.
bool parse_expression();

// Where the number in argument begins (at its "-", after its "+"); reports
// "invalid integer %s" when argument is not an integer operand.
const char *integer_operand(const char *argument);

// Negative, zero or positive as the integer in a is below, equal to or above b.
int integer_text_compare(const char *a, const char *b);
