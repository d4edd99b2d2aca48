# SPDX-License-Identifier: MIT
"""The README's shell examples of test, install and the cache generators print what the
README says they print, on a tree where build/stage is freshly installed.

An example is an indented block of "$ command" lines, each followed by the lines it
prints (standard output and error together); a line "..." stands for any lines."""
import re
import subprocess

import pytest

from installed_tree import install_tree, setting

SOURCE = setting("VARDEL_SOURCE_DIR")
SECTIONS = ("test", "install", "shaperscan, imagescan, inputscan")


def examples(readme):
    """(section, command, expected lines) for every example in SECTIONS, in order."""
    found = []
    section = None
    block = []
    for line in readme.splitlines() + [""]:
        if line.startswith("## "):
            section = line[3:].strip()
        if line.startswith("    "):
            block.append(line[4:])
            continue
        if block and section in SECTIONS and block[0].startswith("$ "):
            for chunk in re.split(r"\n(?=\$ )", "\n".join(block)):
                command, *output = chunk.split("\n")
                found.append((section, command[2:], output))
        block = []
    return found


def matches(expected, actual):
    if not expected:
        return not actual
    if expected[0] == "...":
        return any(matches(expected[1:], actual[i:]) for i in range(len(actual) + 1))
    return bool(actual) and expected[0] == actual[0] and matches(expected[1:], actual[1:])


EXAMPLES = examples((SOURCE / "README.md").read_text())


@pytest.fixture(scope="module")
def fresh_tree(tmp_path_factory):
    top = tmp_path_factory.mktemp("fresh")
    install_tree(top / "build" / "stage")
    return top


def test_every_section_has_examples():
    assert {section for section, _, _ in EXAMPLES} == set(SECTIONS)


@pytest.mark.parametrize("section,command,expected", EXAMPLES,
                         ids=[f"{s.split(',')[0]}-{i}" for i, (s, _, _) in enumerate(EXAMPLES)])
def test_example_prints_what_the_readme_says(section, command, expected, fresh_tree):
    # In a sanitizer tree the examples load real modules, whose libraries keep memory at
    # exit; our programs' own leaks are the business of their own tests.
    env = {"PATH": "/usr/bin:/bin", "HOME": str(fresh_tree), "LC_ALL": "C",
           "ASAN_OPTIONS": "detect_leaks=0"}
    result = subprocess.run(["/bin/sh", "-c", command], cwd=fresh_tree, env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, timeout=60)
    # A Markdown block can show neither trailing blanks nor trailing empty lines.
    actual = result.stdout.rstrip("\n").splitlines()
    assert matches([line.rstrip() for line in expected], [line.rstrip() for line in actual]), \
        result.stdout


@pytest.mark.parametrize("expected,actual,result", [
    (["a", "...", "z"], ["a", "b", "c", "z"], True),
    (["a", "...", "z"], ["a", "z"], True),
    (["a", "z"], ["a", "b", "z"], False),
    (["a"], ["a", "b"], False),
    ([], [], True),
])
def test_ellipsis_matching(expected, actual, result):
    assert matches(expected, actual) is result


def test_examples_are_split_at_each_command():
    readme = "## test\n\n    $ one\n    out\n    $ two\n\n## other\n\n    $ three\n"
    assert examples(readme) == [("test", "one", ["out"]), ("test", "two", [])]
