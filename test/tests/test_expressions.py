# SPDX-License-Identifier: MIT
"""Expressions without files: status and the exact diagnostic."""
import resource

import pytest

E = ""  # the empty operand

# operands, status, message after "PROGRAM: " (None: no output)
CASES = [
    ([], 1, None),
    (["--help"], 0, None),
    (["--version"], 0, None),
    ([E], 1, None),
    (["a", "b", "c", "d"], 2, "extra argument `b'"),
    # one operand is always a string
    (["-n"], 0, None), (["-z"], 0, None), (["-a"], 0, None), (["!"], 0, None),
    (["("], 0, None), (["-x"], 0, None), (["-t"], 0, None),
    # two operands
    (["!", "-n"], 1, None), (["!", E], 0, None),
    (["-n", E], 1, None), (["-z", E], 0, None), (["-n", "-a"], 0, None),
    (["-l", "abc"], 2, "-l: unary operator expected"),
    (["-Q", "x"], 2, "-Q: unary operator expected"),
    (["(", ")"], 2, "missing argument after `)'"),
    (["(", "x"], 2, "missing argument after `x'"),
    (["-", "x"], 2, "missing argument after `x'"),
    (["x", "y"], 2, "missing argument after `y'"),
    (["-N", "f"], 2, "extra argument `-N'"),
    (["-o", "f"], 2, "extra argument `-o'"),
    # three operands
    (["(", "x", ")"], 0, None), (["(", E, ")"], 1, None),
    (["!", "!", "x"], 0, None), (["!", "=", "x"], 1, None),
    (["x", "=", "x"], 0, None), (["x", "!=", "x"], 1, None), (["=", "=", "="], 0, None),
    (["(", "=", ")"], 1, None),
    (["x", "==", "x"], 2, "==: binary operator expected"),
    (["x", "<", "y"], 2, "<: binary operator expected"),
    (["x", "-a", "y"], 0, None), (["x", "-o", E], 0, None), ([E, "-o", E], 1, None),
    (["-e", "-o", "-e"], 2, "extra argument `-e'"),
    (["x", "-a", "-f"], 2, "missing argument after `-f'"),
    ([E, "-a", "-Q"], 2, "-Q: unary operator expected"),
    (["x", "-o", "-Q"], 2, "-Q: unary operator expected"),
    # four operands
    (["!", "x", "=", "x"], 1, None), (["(", "!", "x", ")"], 1, None),
    (["(", "-n", E, ")"], 1, None),
    (["x", "-a", "(", "y"], 2, "')' expected"),
    (["-l", "abc", "-eq", "3"], 0, None), (["3", "-eq", "-l", "abc"], 0, None),
    (["-l", "abc", "=", "abc"], 0, None),
    # a right -l before = and != is dropped too; with nothing after it, it is a string
    (["x", "=", "-l", "x"], 0, None), (["x", "!=", "-l", "y"], 0, None),
    (["x", "=", "-l"], 1, None),
    # five and more
    (["(", "(", "x", ")", ")"], 2, "missing argument after `)'"),
    (["(", "x", "-a", "y", "z"], 2, "')' expected, found z"),
    (["(", "x", "-a", "y", ")"], 0, None),
    (["(", "x", "-a", E, ")", "-o", "y"], 0, None),
    (["x", "-a", "y", "-o", E], 0, None),
    ([E, "-a", "x", "-o", "y"], 0, None),   # -a binds tighter
    (["x", "-o", "y", "-a", E], 0, None),
    (["!", "x", "-o", "!", "y"], 1, None),
    (["!", "!", "!", "x", "-a", "x"], 1, None),
    (["x", "-a", "!"], 2, "missing argument after `!'"),
    (["x", "-a", "y", "-o"], 2, "missing argument after `-o'"),
    (["-l", "abc", "-lt", "-l", "abcd"], 0, None),
    (["-l", "abcd", "-lt", "-l", "abc"], 1, None),
    (["x", "-a", "-l", "ab", "-eq", "2"], 0, None),
    (["x", "-a", "x", "-a", "x", "z"], 2, "extra argument `z'"),
    (["x", "=", "-l", "x", "y"], 2, "extra argument `y'"),
    (["-o", "f", "-o", "x"], 0, None),  # the leading -o is read again as the connective
    (["-o", E, "-o", E], 1, None),
]


@pytest.mark.parametrize("operands,status,message", CASES, ids=lambda v: repr(v))
def test_expression(run, program, operands, status, message):
    assert run(*operands) == (status, "" if message is None else f"{program}: {message}\n")


INTEGERS = [
    (["007", "-eq", "7"], 0), (["-0", "-eq", "0"], 0), (["-000", "-eq", "+0"], 0),
    (["+5", "-eq", "5"], 0), ([" 5 ", "-eq", "5"], 0), (["\t5", "-eq", "5\t"], 0),
    (["99999999999999999999", "-gt", "1"], 0),
    (["-99999999999999999999", "-lt", "-1"], 0),
    (["123456789012345678901234567890", "-eq", "0123456789012345678901234567890"], 0),
    (["123456789012345678901234567890", "-lt", "123456789012345678901234567891"], 0),
    (["-123456789012345678901234567890", "-lt", "-123456789012345678901234567889"], 0),
    (["-1", "-lt", "0"], 0), (["-2", "-lt", "-1"], 0), (["10", "-gt", "9"], 0),
    (["3", "-ne", "3"], 1), (["3", "-ne", "4"], 0),
    (["3", "-le", "3"], 0), (["4", "-le", "3"], 1),
    (["3", "-ge", "3"], 0), (["2", "-ge", "3"], 1),
    (["2", "-gt", "3"], 1), (["3", "-lt", "2"], 1),
    (["-l", E, "-eq", "0"], 0),
    (["-l", "\u00e9", "-eq", "2"], 0),  # bytes, not characters
]


@pytest.mark.parametrize("operands,status", INTEGERS, ids=lambda v: repr(v))
def test_integer_comparison(run, operands, status):
    assert run(*operands) == (status, "")


INVALID_INTEGERS = [
    (["1.0", "-eq", "1"], "1.0"), (["0x1", "-eq", "1"], "0x1"), ([E, "-eq", "0"], E),
    (["-", "-eq", "0"], "-"), (["+-5", "-eq", "5"], "+-5"), (["5 5", "-eq", "5"], "5 5"),
    (["a", "-eq", "b"], "a"), (["1", "-eq", "b"], "b"),
    (["3", "-eq", "-l"], "-l"), (["-t", "x"], "x"), (["-t", " 1x"], " 1x"),
    (["x'y", "-lt", "1"], "x\\'y"),
]


@pytest.mark.parametrize("operands,shown", INVALID_INTEGERS, ids=lambda v: repr(v))
def test_invalid_integer(run, program, operands, shown):
    assert run(*operands) == (2, f"{program}: invalid integer `{shown}'\n")


@pytest.mark.parametrize("operator", ["-nt", "-ot", "-ef"])
@pytest.mark.parametrize("operands", [["a", "{}", "-l", "b"], ["-l", "a", "{}", "b"]])
def test_file_comparisons_refuse_length(run, program, operator, operands):
    operands = [o.replace("{}", operator) for o in operands]
    assert run(*operands) == (2, f"{program}: {operator} does not accept -l\n")


def test_program_name_as_invoked(run):
    assert run("a", "b", "c", "d", argv0="/usr/bin/test") == (2, "/usr/bin/test: extra argument `b'\n")
    assert run("-Q", "x", argv0="[") == (2, "[: -Q: unary operator expected\n")


def test_operand_quoting_in_messages(run, program):
    assert run("x", "-a", "a b\nc") == (0, "")
    assert run("a", "it's") == (2, f"{program}: missing argument after `it\\'s'\n")
    assert run("a", "x\ny") == (2, f"{program}: missing argument after `x\\ny'\n")


# The catalogue translates the marks and two formats; the rest stays as it is.
TRANSLATED = [
    (["a", "b", "c", "d"], "extra argument \u00abb\u00bb"),
    (["-Q", "x"], "-Q : op\u00e9rateur unaire attendu"),
    (["x", "-a", "(", "y"], "\u00ab ) \u00bb attendu"),
    (["1.5", "-lt", "2"], "invalid integer \u00ab1.5\u00bb"),
]


@pytest.mark.parametrize("operands,message", TRANSLATED, ids=lambda v: repr(v))
def test_translated_messages(run_translated, operands, message):
    assert run_translated(*operands) == (2, f"{run_translated.path}: {message}\n")


# In a UTF-8 locale a valid character is shown as it is, an invalid byte as
# an octal escape; blanks around integers are still blanks.
UTF8 = [
    (["a", "caf\u00e9"], 2, "missing argument after `caf\u00e9'"),
    (["a", b"\xc3".decode("utf-8", "surrogateescape")], 2, "missing argument after `\\303'"),
    (["\u00e9", "-eq", "1"], 2, "invalid integer `\u00e9'"),
    ([" 5\t", "-eq", "5"], 0, None),
]


@pytest.mark.parametrize("operands,status,message", UTF8, ids=lambda v: repr(v))
def test_utf8_locale(run_utf8, operands, status, message):
    expected = "" if message is None else f"{run_utf8.path}: {message}\n"
    assert run_utf8(*operands) == (status, expected)


def test_standard_output_closed_or_full(program):
    import subprocess
    for redirect, expected in ((">&-", 0), (">/dev/full", 0)):
        done = subprocess.run(["/bin/sh", "-c", f'"$0" "$@" {redirect}', program, "x"],
                              stderr=subprocess.PIPE)
        assert (done.returncode, done.stderr) == (expected, b"")
    done = subprocess.run(["/bin/sh", "-c", '"$0" "$@" >&-', program, "a", "b", "c", "d"],
                          stderr=subprocess.PIPE, env={"LC_ALL": "C"})
    assert done.returncode == 2
    assert done.stderr == f"{program}: extra argument `b'\n".encode()


def stack_limit(size):
    def apply():
        hard = resource.getrlimit(resource.RLIMIT_STACK)[1]
        soft = size if hard == resource.RLIM_INFINITY else min(size, hard)
        resource.setrlimit(resource.RLIMIT_STACK, (soft, hard))
    return apply


def test_deep_nesting_ends_as_memory_exhausted(run, program):
    inner = ["x", "-a", "x", "-a", "x"]
    assert run(*["("] * 1000, *inner, *[")"] * 1000, preexec_fn=stack_limit(1 << 20)) == (0, "")
    assert run(*["("] * 20000, "x", preexec_fn=stack_limit(1 << 20)) == \
        (2, f"{program}: memory exhausted\n")


# Small limits, where the arguments (up to 128 KiB whatever the limit) take most
# of the stack before the first group is read. Closed groups around an integer
# comparison, as a script would build them.
SMALL_STACKS = [(64, 1000), (96, 3000), (128, 5000), (256, 5000), (48, 1000)]


@pytest.mark.parametrize("kib,depth", SMALL_STACKS, ids=lambda v: repr(v))
def test_nesting_under_small_stack_limits(run, program, kib, depth):
    operands = ["("] * depth + ["1", "-eq", "1"] + [")"] * depth
    for _ in range(3):  # the stack's start moves from run to run
        assert run(*operands, preexec_fn=stack_limit(kib << 10)) == \
            (2, f"{program}: memory exhausted\n")


# The catalogue is loaded at the first group, while the stack still has room.
def test_nesting_exhausted_message_translated(run_translated):
    operands = ["("] * 20000 + ["x"]
    assert run_translated(*operands, preexec_fn=stack_limit(1 << 20)) == \
        (2, f"{run_translated.path}: m\u00e9moire \u00e9puis\u00e9e\n")
