# SPDX-License-Identifier: MIT
"""Every manual page in the tree lints clean, renders, and names every option that its
program's --help lists."""
import os
import re
import subprocess

import pytest

from installed_tree import install_tree, manual_pages, setting

SOURCE = setting("VARDEL_SOURCE_DIR")
PARTS = os.environ.get("VARDEL_PARTS", "").split(",")
# Parts whose pages describe modules loaded by an interpreter, not programs.
MODULE_PARTS = {"python-elf", "php-curses", "php-mysqli"}
# Program directories of an installed tree.
PROGRAM_DIRS = ("bin", "lib/vardel/bin")
# mandoc checks cross references against the machine's own page database; what it says
# about that database is no fault of the page.
MACHINE_NOTES = re.compile(r"mandoc\.db|referenced manual not found")
OPTION = re.compile(r"(?<![\w-])--?[A-Za-z0-9][\w-]*")


PAGES = manual_pages(PARTS)


@pytest.fixture(scope="module")
def installed(tmp_path_factory):
    return install_tree(tmp_path_factory.mktemp("prefix"))


def rendered(page):
    result = subprocess.run(["mandoc", "-T", "utf8", "-O", "width=200", page],
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    return re.sub(r".\x08", "", result.stdout)


def unnamed(options, text):
    """The options that text does not name as whole words."""
    return [option for option in options
            if not re.search(r"(?<![\w-])" + re.escape(option) + r"(?![\w-])", text)]


def test_the_tree_has_pages():
    assert any(p.endswith("/test.1") for p in PAGES) or "test" not in PARTS


@pytest.mark.parametrize("page", PAGES, ids=lambda p: os.path.relpath(p, SOURCE))
def test_page_lints_clean(page):
    result = subprocess.run(["mandoc", "-T", "lint", page], capture_output=True, text=True)
    messages = [line for line in (result.stdout + result.stderr).splitlines()
                if not MACHINE_NOTES.search(line)]
    assert messages == []


@pytest.mark.parametrize("page", [p for p in PAGES if p.endswith(".1")],
                         ids=lambda p: os.path.relpath(p, SOURCE))
def test_page_names_every_option_of_help(page, installed):
    name = os.path.basename(page)[:-2]
    part = os.path.relpath(page, SOURCE).split(os.sep)[0]
    programs = [installed / d / name for d in PROGRAM_DIRS if (installed / d / name).is_file()]
    if not programs:
        if part in MODULE_PARTS:
            pytest.skip(f"{name}.1 describes a module of {part}, not an installed program")
        pytest.fail(f"{name}.1 has no installed program {name}")
    help_text = subprocess.run([str(programs[0]), "--help"], capture_output=True, text=True,
                               stdin=subprocess.DEVNULL, timeout=60).stdout
    text = rendered(page)
    missing = unnamed(sorted(set(OPTION.findall(help_text))), text)
    assert missing == [], f"{name} --help lists options its page does not name: {missing}"


def test_option_check_catches_a_missing_option(tmp_path):
    page = tmp_path / "demo.1"
    page.write_text(".Dd December 24, 2026\n.Dt DEMO 1\n.Os\n.Sh NAME\n.Nm demo\n.Nd demo\n"
                    ".Sh DESCRIPTION\n.Fl a\nand\n.Fl \\-all\n")
    text = rendered(str(page))
    listed = OPTION.findall("  -a, --all   all\n  -b, --brief  brief, rwx-r\n")
    assert listed == ["-a", "--all", "-b", "--brief"]
    assert unnamed(listed, text) == ["-b", "--brief"]
