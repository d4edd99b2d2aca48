// SPDX-License-Identifier: MIT
// Expression evaluation: fixed rules for up to four operands, a recursive
// descent grammar (or, and, term) beyond.
#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <setjmp.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "diagnostics.h"
#include "invariant.h"
#include "quote.h"
#include "stack_room.h"
#include "test.h"

namespace {

// The scanning position over one command line. An error writes its message and
// jumps back to evaluate_test: the evaluator holds no resources, so no frame
// it leaves has anything to release.
struct scan {
    char **arguments; // element 0 is the program name as invoked
    int count;
    int position; // index of the next argument not yet consumed
    FILE *messages;
    jmp_buf *failed;
};

#if defined(__SANITIZE_ADDRESS__)
#define TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_SANITIZED 1
#endif
#endif
#ifndef TEST_SANITIZED
#define TEST_SANITIZED 0
#endif

// Stack the deepest group must leave for reporting: the message may be the
// first to load the locale and the catalogue. Sanitized frames are larger.
constexpr size_t reporting_room = TEST_SANITIZED ? 160 << 10 : 12 << 10;

// Writes "NAME: " and the translated format filled with argument (may be null
// when the format has no conversion), then ends the evaluation with status 2.
// The message is formatted on the heap: printing to an unbuffered stream would
// take a large buffer from a stack that may be all but exhausted.
[[noreturn]] void report_syntax_error(scan &s, const char *format, const char *argument) {
    int length = snprintf(nullptr, 0, format, argument);
    char *message = length < 0 ? nullptr : static_cast<char *>(malloc(length + 1u));
    if (message) {
        snprintf(message, length + 1u, format, argument);
    }
    fputs(s.arguments[0], s.messages);
    fputs(": ", s.messages);
    fputs(message ? message : format, s.messages);
    fputc('\n', s.messages);
    fflush(s.messages);
    free(message);
    longjmp(*s.failed, 1);
}

// "missing argument after %s" naming the last argument of the command line.
[[noreturn]] void missing_argument(scan &s) {
    report_syntax_error(s, _("missing argument after %s"), quote_name(s.arguments[s.count - 1]));
}

bool is(const char *argument, const char *word) {
    return strcmp(argument, word) == 0;
}

bool at(const scan &s, const char *word) {
    return s.position < s.count && is(s.arguments[s.position], word);
}

const char *current(scan &s) {
    if (s.position >= s.count) {
        missing_argument(s);
    }
    return s.arguments[s.position];
}

void consume_with_check(scan &s) {
    s.position++;
    if (s.position == s.count) {
        missing_argument(s);
    }
}

bool is_unary_operator(char letter) {
    return letter != '\0' && strchr("abcdefghknoprstuwxzGLNOS", letter) != nullptr;
}

enum class binary_kind {
    string_equal,
    string_unequal,
    integer_equal,
    integer_unequal,
    integer_less,
    integer_less_or_equal,
    integer_greater,
    integer_greater_or_equal,
    newer,
    older,
    same_file,
};

struct binary_operator {
    const char *text;
    binary_kind kind;
    const char *refuses_length; // the message when an operand is "-l", or null
};

const binary_operator binary_operators[] = {
    {"=", binary_kind::string_equal, nullptr},
    {"!=", binary_kind::string_unequal, nullptr},
    {"-eq", binary_kind::integer_equal, nullptr},
    {"-ne", binary_kind::integer_unequal, nullptr},
    {"-lt", binary_kind::integer_less, nullptr},
    {"-le", binary_kind::integer_less_or_equal, nullptr},
    {"-gt", binary_kind::integer_greater, nullptr},
    {"-ge", binary_kind::integer_greater_or_equal, nullptr},
    {"-nt", binary_kind::newer, N_("-nt does not accept -l")},
    {"-ot", binary_kind::older, N_("-ot does not accept -l")},
    {"-ef", binary_kind::same_file, N_("-ef does not accept -l")},
};

const binary_operator *find_binary_operator(const char *argument) {
    for (const binary_operator &op : binary_operators) {
        if (is(argument, op.text)) {
            return &op;
        }
    }
    return nullptr;
}

bool is_binary_operator(const char *argument) {
    return find_binary_operator(argument) != nullptr;
}

// "-" and exactly one more character.
bool is_dash_letter(const char *argument) {
    return argument[0] == '-' && argument[1] != '\0' && argument[2] == '\0';
}

struct file_time {
    bool read;
    struct timespec mtime;
};

file_time file_mtime(const char *name) {
    struct stat st;
    if (stat(name, &st) != 0) {
        return {false, {}};
    }
    return {true, st.st_mtim};
}

bool later(const struct timespec &a, const struct timespec &b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The locale's blank class. Digits, signs and the NUL are blank in no locale,
// so the usual operand needs no locale to be read.
bool is_blank(char c) {
    if (is_digit(c) || c == '+' || c == '-' || c == '\0') {
        return false;
    }
    ensure_locale();
    return isblank(static_cast<unsigned char>(c)) != 0;
}

// Where the number in argument begins (at its "-", after its "+"); reports
// "invalid integer %s" when argument is not an integer operand.
const char *integer_operand(scan &s, const char *argument) {
    const char *p = argument;
    while (is_blank(*p)) {
        p++;
    }
    const char *start;
    if (*p == '+') {
        start = ++p;
    } else {
        start = p;
        if (*p == '-') {
            p++;
        }
    }
    if (!is_digit(*p)) {
        report_syntax_error(s, _("invalid integer %s"), quote_name(argument));
    }
    while (is_digit(*p)) {
        p++;
    }
    while (is_blank(*p)) {
        p++;
    }
    if (*p != '\0') {
        report_syntax_error(s, _("invalid integer %s"), quote_name(argument));
    }
    return start;
}

// Negative, zero or positive as the integer in a is below, equal to or above b.
int integer_text_compare(const char *a, const char *b) {
    bool negative_a = *a == '-';
    bool negative_b = *b == '-';
    a += negative_a;
    b += negative_b;
    while (*a == '0') {
        a++;
    }
    while (*b == '0') {
        b++;
    }
    size_t digits_a = 0, digits_b = 0;
    while (is_digit(a[digits_a])) {
        digits_a++;
    }
    while (is_digit(b[digits_b])) {
        digits_b++;
    }
    // Zero has no sign.
    negative_a = negative_a && digits_a != 0;
    negative_b = negative_b && digits_b != 0;
    if (negative_a != negative_b) {
        return negative_a ? -1 : 1;
    }

    int magnitude;
    if (digits_a != digits_b) {
        magnitude = digits_a < digits_b ? -1 : 1;
    } else {
        magnitude = memcmp(a, b, digits_a);
    }
    return negative_a ? -magnitude : magnitude;
}

// An integer operand, or for "-l" the decimal byte count of the operand.
struct integer_text {
    char buffer[32];
    const char *digits;
};

void read_integer(scan &s, const char *operand, bool length, integer_text &out) {
    if (length) {
        snprintf(out.buffer, sizeof out.buffer, "%zu", strlen(operand));
        out.digits = out.buffer;
    } else {
        out.digits = integer_operand(s, operand);
    }
}

int compare_integers(scan &s, const char *left, bool left_length, const char *right,
                     bool right_length) {
    integer_text l, r;
    read_integer(s, left, left_length, l);
    read_integer(s, right, right_length, r);
    return integer_text_compare(l.digits, r.digits);
}

// The operator at position + 1 (after a left "-l" when left_length), with an
// optional "-l" before its right operand.
bool evaluate_binary(scan &s, bool left_length) {
    if (left_length) {
        s.position++;
    }
    int op = s.position + 1;
    bool right_length = false;
    if (op < s.count - 2 && is(s.arguments[op + 1], "-l")) {
        right_length = true;
        s.position++;
    }
    const binary_operator *oper = find_binary_operator(s.arguments[op]);
    const char *left = s.arguments[op - 1];
    const char *right = s.arguments[right_length ? op + 2 : op + 1];
    s.position += 3;
    if ((left_length || right_length) && oper->refuses_length) {
        report_syntax_error(s, _(oper->refuses_length), nullptr);
    }

    switch (oper->kind) {
    // With a "-l" on either side of "=" and "!=" the "-l" itself is dropped.
    case binary_kind::string_equal:
        return is(left, right);
    case binary_kind::string_unequal:
        return !is(left, right);
    case binary_kind::integer_equal:
        return compare_integers(s, left, left_length, right, right_length) == 0;
    case binary_kind::integer_unequal:
        return compare_integers(s, left, left_length, right, right_length) != 0;
    case binary_kind::integer_less:
        return compare_integers(s, left, left_length, right, right_length) < 0;
    case binary_kind::integer_less_or_equal:
        return compare_integers(s, left, left_length, right, right_length) <= 0;
    case binary_kind::integer_greater:
        return compare_integers(s, left, left_length, right, right_length) > 0;
    case binary_kind::integer_greater_or_equal:
        return compare_integers(s, left, left_length, right, right_length) >= 0;
    case binary_kind::newer: {
        file_time l = file_mtime(left), r = file_mtime(right);
        return l.read && (!r.read || later(l.mtime, r.mtime));
    }
    case binary_kind::older: {
        file_time l = file_mtime(left), r = file_mtime(right);
        return r.read && (!l.read || later(r.mtime, l.mtime));
    }
    case binary_kind::same_file: {
        struct stat a, b;
        return stat(left, &a) == 0 && stat(right, &b) == 0 && a.st_dev == b.st_dev &&
               a.st_ino == b.st_ino;
    }
    }
    invariant_failed("test", "a known binary operator");
}

// Descriptor number of a "-t" operand, or -1 when it is negative or too big.
int descriptor_number(scan &s, const char *argument) {
    const char *digits = integer_operand(s, argument);
    errno = 0;
    long value = strtol(digits, nullptr, 10);
    if (errno == ERANGE || value < 0 || value > INT_MAX) {
        return -1;
    }
    return static_cast<int>(value);
}

bool evaluate_unary(scan &s) {
    char letter = s.arguments[s.position][1];
    if (letter == 'o' || letter == 'N') {
        return false;
    }
    consume_with_check(s);
    const char *operand = s.arguments[s.position];
    s.position++;

    struct stat st;
    switch (letter) {
    case 'a':
    case 'e':
        return stat(operand, &st) == 0;
    case 'r':
        return euidaccess(operand, R_OK) == 0;
    case 'w':
        return euidaccess(operand, W_OK) == 0;
    case 'x':
        return euidaccess(operand, X_OK) == 0;
    case 'O':
        return stat(operand, &st) == 0 && st.st_uid == geteuid();
    case 'G':
        return stat(operand, &st) == 0 && st.st_gid == getegid();
    case 'f':
        return stat(operand, &st) == 0 && S_ISREG(st.st_mode);
    case 'd':
        return stat(operand, &st) == 0 && S_ISDIR(st.st_mode);
    case 's':
        return stat(operand, &st) == 0 && static_cast<int64_t>(st.st_size) > 0;
    case 'S':
        return stat(operand, &st) == 0 && S_ISSOCK(st.st_mode);
    case 'c':
        return stat(operand, &st) == 0 && S_ISCHR(st.st_mode);
    case 'b':
        return stat(operand, &st) == 0 && S_ISBLK(st.st_mode);
    case 'p':
        return stat(operand, &st) == 0 && S_ISFIFO(st.st_mode);
    case 'h':
    case 'L':
        return lstat(operand, &st) == 0 && S_ISLNK(st.st_mode);
    case 'u':
        return stat(operand, &st) == 0 && (st.st_mode & S_ISUID);
    case 'g':
        return stat(operand, &st) == 0 && (st.st_mode & S_ISGID);
    case 'k':
        return stat(operand, &st) == 0 && (st.st_mode & S_ISVTX);
    case 't': {
        int fd = descriptor_number(s, operand);
        return fd >= 0 && isatty(fd);
    }
    case 'n':
        return operand[0] != '\0';
    case 'z':
        return operand[0] == '\0';
    default:
        invariant_failed("test", "a known unary operator");
    }
}

// Operand whose first letter must name a unary operator.
bool evaluate_dash_letter(scan &s, const char *argument) {
    if (!is_unary_operator(argument[1])) {
        report_syntax_error(s, _("%s: unary operator expected"), argument);
    }
    return evaluate_unary(s);
}

bool evaluate_by_count(scan &s, int n);
bool parse_expression(scan &s);

bool two_operand_rule(scan &s) {
    const char *first = current(s);
    if (is(first, "!")) {
        s.position++;
        bool value = current(s)[0] != '\0';
        s.position++;
        return !value;
    }
    if (is_dash_letter(first)) {
        return evaluate_dash_letter(s, first);
    }
    missing_argument(s);
}

bool three_operand_rule(scan &s) {
    const char *first = s.arguments[s.position];
    const char *middle = s.arguments[s.position + 1];
    if (is_binary_operator(middle)) {
        return evaluate_binary(s, false);
    }
    if (is(first, "!")) {
        consume_with_check(s);
        return !two_operand_rule(s);
    }
    if (is(first, "(") && is(s.arguments[s.position + 2], ")")) {
        bool value = s.arguments[s.position + 1][0] != '\0';
        s.position += 3;
        return value;
    }
    if (is(middle, "-a") || is(middle, "-o")) {
        return parse_expression(s);
    }
    report_syntax_error(s, _("%s: binary operator expected"), middle);
}

// Groups nest by recursion and the arguments have room for more levels than
// the stack: a group that would leave too little stack to report ends the
// evaluation as memory exhausted. The first group loads what a message needs
// (the locale, the catalogue) while the stack is still shallow.
void check_group_room(scan &s) {
    static const char *exhausted = nullptr;
    bool enough = stack_room() >= reporting_room;
    // Too little room for the catalogue at the first group: the message as it is.
    if (!exhausted) {
        exhausted = enough ? _("memory exhausted") : "memory exhausted";
    }
    if (!enough) {
        report_syntax_error(s, exhausted, nullptr);
    }
}

bool evaluate_group(scan &s) {
    check_group_room(s);
    consume_with_check(s);
    // The first ")" within four places closes the group.
    int span = s.count - s.position;
    for (int j = 1; j <= 4 && s.position + j < s.count; j++) {
        if (is(s.arguments[s.position + j], ")")) {
            span = j;
            break;
        }
    }
    bool value = evaluate_by_count(s, span);
    if (s.position == s.count) {
        report_syntax_error(s, _("')' expected"), nullptr);
    }
    if (!is(s.arguments[s.position], ")")) {
        report_syntax_error(s, _("')' expected, found %s"), s.arguments[s.position]);
    }
    s.position++;
    return value;
}

bool parse_term(scan &s) {
    bool negated = false;
    while (at(s, "!")) {
        consume_with_check(s);
        negated = !negated;
    }
    if (s.position == s.count) {
        missing_argument(s);
    }

    const char *argument = s.arguments[s.position];
    int remaining = s.count - s.position;
    bool value;
    if (is(argument, "(")) {
        value = evaluate_group(s);
    } else if (remaining >= 4 && is(argument, "-l") &&
               is_binary_operator(s.arguments[s.position + 2])) {
        value = evaluate_binary(s, true);
    } else if (remaining >= 3 && is_binary_operator(s.arguments[s.position + 1])) {
        value = evaluate_binary(s, false);
    } else if (is_dash_letter(argument)) {
        value = evaluate_dash_letter(s, argument);
    } else {
        value = argument[0] != '\0';
        s.position++;
    }
    return value != negated;
}

// No short-circuit: every term is evaluated, so errors after a decided result
// are still reported.
bool parse_and(scan &s) {
    bool value = true;
    for (;;) {
        bool term = parse_term(s);
        value = value && term;
        if (!at(s, "-a")) {
            return value;
        }
        s.position++;
    }
}

bool parse_or(scan &s) {
    bool value = false;
    for (;;) {
        bool term = parse_and(s);
        value = value || term;
        if (!at(s, "-o")) {
            return value;
        }
        s.position++;
    }
}

// Value of the longest expression the grammar accepts from the position.
bool parse_expression(scan &s) {
    if (s.position == s.count) {
        missing_argument(s);
    }
    return parse_or(s);
}

// Truth value of the n (>= 1) arguments starting at the position.
bool evaluate_by_count(scan &s, int n) {
    switch (n) {
    case 1: {
        bool value = current(s)[0] != '\0';
        s.position++;
        return value;
    }
    case 2:
        return two_operand_rule(s);
    case 3:
        return three_operand_rule(s);
    case 4:
        if (is(s.arguments[s.position], "!")) {
            consume_with_check(s);
            return !three_operand_rule(s);
        }
        if (is(s.arguments[s.position], "(") && is(s.arguments[s.position + 3], ")")) {
            s.position++;
            bool value = two_operand_rule(s);
            s.position++;
            return value;
        }
        return parse_expression(s);
    default:
        return parse_expression(s);
    }
}

} // namespace

int evaluate_test(int argc, char **argv, FILE *messages) {
    jmp_buf failed;
    scan s = {argv, argc, 1, messages, &failed};
    if (setjmp(failed) != 0) {
        return 2;
    }
    if (argc < 2) {
        return 1;
    }
    bool value = evaluate_by_count(s, argc - 1);
    if (s.position != s.count) {
        report_syntax_error(s, _("extra argument %s"), quote_name(s.arguments[s.position]));
    }
    return value ? 0 : 1;
}
