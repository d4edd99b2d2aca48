// Expression evaluation: fixed rules for up to four operands, a recursive
// descent grammar (or, and, term) beyond.
#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "diagnostics.h"
#include "quote.h"
#include "test.h"

namespace {

bool is(const char *argument, const char *word) {
    return strcmp(argument, word) == 0;
}

const char *current() {
    if (position >= argument_count)
        missing_argument();
    return arguments[position];
}

void consume() {
    position++;
}

void consume_with_check() {
    position++;
    if (position == argument_count)
        missing_argument();
}

bool is_unary_operator(char letter) {
    return letter != '\0' && strchr("abcdefghknoprstuwxzGLNOS", letter) != nullptr;
}

bool is_binary_operator(const char *argument) {
    static const char *const operators[] = {"=",   "!=",  "-eq", "-ne", "-lt", "-le",
                                            "-gt", "-ge", "-nt", "-ot", "-ef"};
    for (const char *op : operators)
        if (is(argument, op))
            return true;
    return false;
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
    if (stat(name, &st) != 0)
        return {false, {}};
    return {true, st.st_mtim};
}

bool later(const struct timespec &a, const struct timespec &b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Decimal byte count of s, for "-l".
void length_text(const char *s, char (&buffer)[32]) {
    snprintf(buffer, sizeof buffer, "%zu", strlen(s));
}

bool evaluate_binary(bool left_length) {
    if (left_length)
        consume();
    int op = position + 1;
    bool right_length = false;
    if (op < argument_count - 2 && is(arguments[op + 1], "-l")) {
        right_length = true;
        consume();
    }
    const char *oper = arguments[op];
    const char *left = arguments[op - 1];
    const char *right = arguments[right_length ? op + 2 : op + 1];

    if (oper[0] == '-' && (is(oper, "-eq") || is(oper, "-ne") || is(oper, "-lt") ||
                           is(oper, "-le") || is(oper, "-gt") || is(oper, "-ge"))) {
        char left_buffer[32], right_buffer[32];
        const char *l, *r;
        if (left_length) {
            length_text(left, left_buffer);
            l = left_buffer;
        } else {
            l = integer_operand(left);
        }
        if (right_length) {
            length_text(right, right_buffer);
            r = right_buffer;
        } else {
            r = integer_operand(right);
        }
        int c = integer_text_compare(l, r);
        position += 3;
        if (is(oper, "-eq"))
            return c == 0;
        if (is(oper, "-ne"))
            return c != 0;
        if (is(oper, "-lt"))
            return c < 0;
        if (is(oper, "-le"))
            return c <= 0;
        if (is(oper, "-gt"))
            return c > 0;
        return c >= 0;
    }

    if (is(oper, "-nt") || is(oper, "-ot") || is(oper, "-ef")) {
        position += 3;
        if (left_length || right_length) {
            if (is(oper, "-nt"))
                report_syntax_error(_("-nt does not accept -l"), nullptr);
            if (is(oper, "-ot"))
                report_syntax_error(_("-ot does not accept -l"), nullptr);
            report_syntax_error(_("-ef does not accept -l"), nullptr);
        }
        if (is(oper, "-ef")) {
            struct stat a, b;
            return stat(left, &a) == 0 && stat(right, &b) == 0 && a.st_dev == b.st_dev &&
                   a.st_ino == b.st_ino;
        }
        file_time l = file_mtime(left);
        file_time r = file_mtime(right);
        if (is(oper, "-nt"))
            return l.read && (!r.read || later(l.mtime, r.mtime));
        return r.read && (!l.read || later(r.mtime, l.mtime));
    }

    // "=" and "!=": with a "-l" on either side the "-l" itself is dropped.
    bool equal = is(left, right);
    position += 3;
    return is(oper, "=") ? equal : !equal;
}

// Descriptor number of a "-t" operand, or -1 when it is negative or too big.
int descriptor_number(const char *argument) {
    const char *digits = integer_operand(argument);
    errno = 0;
    long value = strtol(digits, nullptr, 10);
    if (errno == ERANGE || value < 0 || value > INT_MAX)
        return -1;
    return static_cast<int>(value);
}

bool evaluate_unary() {
    char letter = arguments[position][1];
    if (letter == 'o' || letter == 'N')
        return false;
    consume_with_check();
    const char *operand = arguments[position];
    consume();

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
        int fd = descriptor_number(operand);
        return fd >= 0 && isatty(fd);
    }
    case 'n':
        return operand[0] != '\0';
    case 'z':
        return operand[0] == '\0';
    default:
        abort();
    }
}

// Groups nest by recursion, and the arguments have room for more levels than
// the stack. The evaluator may use half the stack limit below the first group
// (the arguments above it take at most a quarter); deeper nesting ends as
// memory exhausted instead of overflowing the stack.
void check_stack_room() {
    static uintptr_t stack_floor = 0;
    uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (stack_floor == 0) {
        struct rlimit limit;
        rlim_t size = 8 << 20;
        if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            size = limit.rlim_cur;
        stack_floor = here > size / 2 ? here - size / 2 : 1;
    }
    if (here < stack_floor)
        exit_out_of_memory();
}

bool two_operand_rule() {
    const char *first = current();
    if (is(first, "!")) {
        consume();
        bool value = current()[0] != '\0';
        consume();
        return !value;
    }
    if (is_dash_letter(first)) {
        if (!is_unary_operator(first[1]))
            report_syntax_error(_("%s: unary operator expected"), first);
        return evaluate_unary();
    }
    missing_argument();
}

bool three_operand_rule() {
    const char *first = arguments[position];
    const char *middle = arguments[position + 1];
    if (is_binary_operator(middle))
        return evaluate_binary(false);
    if (is(first, "!")) {
        consume_with_check();
        return !two_operand_rule();
    }
    if (is(first, "(") && is(arguments[position + 2], ")")) {
        consume();
        bool value = arguments[position][0] != '\0';
        consume();
        consume();
        return value;
    }
    if (is(middle, "-a") || is(middle, "-o"))
        return parse_expression();
    report_syntax_error(_("%s: binary operator expected"), middle);
}

bool parse_term() {
    bool negated = false;
    while (position < argument_count && is(arguments[position], "!")) {
        consume_with_check();
        negated = !negated;
    }
    if (position == argument_count)
        missing_argument();

    const char *argument = arguments[position];
    int remaining = argument_count - position;
    bool value;
    if (is(argument, "(")) {
        check_stack_room();
        consume_with_check();
        // The first ")" within four places closes the group.
        int span = argument_count - position;
        for (int j = 1; j <= 4 && position + j < argument_count; j++) {
            if (is(arguments[position + j], ")")) {
                span = j;
                break;
            }
        }
        value = evaluate_by_count(span);
        if (position == argument_count)
            report_syntax_error(_("')' expected"), nullptr);
        if (!is(arguments[position], ")"))
            report_syntax_error(_("')' expected, found %s"), arguments[position]);
        consume();
    } else if (remaining >= 4 && is(argument, "-l") &&
               is_binary_operator(arguments[position + 2])) {
        value = evaluate_binary(true);
    } else if (remaining >= 3 && is_binary_operator(arguments[position + 1])) {
        value = evaluate_binary(false);
    } else if (is_dash_letter(argument)) {
        if (!is_unary_operator(argument[1]))
            report_syntax_error(_("%s: unary operator expected"), argument);
        value = evaluate_unary();
    } else {
        value = argument[0] != '\0';
        consume();
    }
    return value != negated;
}

// No short-circuit: every term is evaluated, so errors after a decided result
// are still reported.
bool parse_and() {
    bool value = true;
    for (;;) {
        bool term = parse_term();
        value = value && term;
        if (position < argument_count && is(arguments[position], "-a")) {
            consume();
            continue;
        }
        return value;
    }
}

bool parse_or() {
    bool value = false;
    for (;;) {
        bool term = parse_and();
        value = value || term;
        if (position < argument_count && is(arguments[position], "-o")) {
            consume();
            continue;
        }
        return value;
    }
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The locale's blank class. Digits, signs and the NUL are blank in no locale,
// so the usual operand needs no locale to be read.
bool is_blank(char c) {
    if (is_digit(c) || c == '+' || c == '-' || c == '\0')
        return false;
    ensure_locale();
    return isblank(static_cast<unsigned char>(c)) != 0;
}

} // namespace

bool parse_expression() {
    if (position == argument_count)
        missing_argument();
    return parse_or();
}

bool evaluate_by_count(int n) {
    switch (n) {
    case 1: {
        bool value = current()[0] != '\0';
        consume();
        return value;
    }
    case 2:
        return two_operand_rule();
    case 3:
        return three_operand_rule();
    case 4:
        if (is(arguments[position], "!")) {
            consume_with_check();
            return !three_operand_rule();
        }
        if (is(arguments[position], "(") && is(arguments[position + 3], ")")) {
            consume();
            bool value = two_operand_rule();
            consume();
            return value;
        }
        return parse_expression();
    default:
        return parse_expression();
    }
}

const char *integer_operand(const char *argument) {
    const char *p = argument;
    while (is_blank(*p))
        p++;
    const char *start;
    if (*p == '+') {
        start = ++p;
    } else {
        start = p;
        if (*p == '-')
            p++;
    }
    if (!is_digit(*p))
        report_syntax_error(_("invalid integer %s"), quote_name(argument));
    while (is_digit(*p))
        p++;
    while (is_blank(*p))
        p++;
    if (*p != '\0')
        report_syntax_error(_("invalid integer %s"), quote_name(argument));
    return start;
}

int integer_text_compare(const char *a, const char *b) {
    bool negative_a = *a == '-';
    bool negative_b = *b == '-';
    a += negative_a;
    b += negative_b;
    while (*a == '0')
        a++;
    while (*b == '0')
        b++;
    size_t digits_a = 0, digits_b = 0;
    while (is_digit(a[digits_a]))
        digits_a++;
    while (is_digit(b[digits_b]))
        digits_b++;
    // Zero has no sign.
    negative_a = negative_a && digits_a != 0;
    negative_b = negative_b && digits_b != 0;
    if (negative_a != negative_b)
        return negative_a ? -1 : 1;

    int magnitude;
    if (digits_a != digits_b)
        magnitude = digits_a < digits_b ? -1 : 1;
    else
        magnitude = memcmp(a, b, digits_a);
    return negative_a ? -magnitude : magnitude;
}
