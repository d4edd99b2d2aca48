# SPDX-License-Identifier: MIT
"""The examples run as written. The README's print what the README says they print, in a
fresh copy of the tree with build/stage freshly installed. The manual pages' run against
the tree installed under /usr as the packages lay it out, in a private mount namespace
where that tree lies over the machine's /usr, and /etc, /srv and /tmp take the examples'
writes and lose them afterwards.

A README example is an indented block of "$ command" lines, each followed by the lines it
prints (standard output and error together); a line "..." stands for any lines. A manual
page's examples are the literal displays of its EXAMPLES section: "$ command" lines with
what they print, as in the README, or else a script whose every command must succeed
without a word."""
import glob
import os
import re
import shlex
import shutil
import subprocess

import pytest

from installed_tree import install_tree, manual_pages, setting

SOURCE = setting("VARDEL_SOURCE_DIR")
PARTS = os.environ.get("VARDEL_PARTS", "").split(",")
SECTIONS = ("test", "install", "shaperscan, imagescan, inputscan", "elf (Python module)",
            "Directory server: SLAPI plug-in registry and debug log")
# In a sanitizer tree the interpreter needs the sanitizer runtime before it loads the
# module built in this tree (CTest passes what the tree's module tests get).
HOST_ENV = {name: os.environ[name] for name in ("LD_PRELOAD", "ASAN_OPTIONS", "USE_ZEND_ALLOC")
            if name in os.environ}
# Examples load real modules, whose libraries keep memory at exit; our programs' own leaks
# are the business of their own tests.
BASE_ENV = {"PATH": "/usr/bin:/bin", "LC_ALL": "C", "ASAN_OPTIONS": "detect_leaks=0"}

# Pages whose examples are code for an interpreter, and how each block runs.
INTERPRETERS = {"elf.3": "/usr/bin/python3 -"}
# This page's example needs a terminal and a key: the php-curses suite runs it in tmux.
TERMINAL_PAGES = {"ncurses.3"}
# What the examples of a page take as given in their folder.
GIVEN = {
    "install.1": "printf '#!/bin/sh\\necho hello\\n' > prog\n"
                 "printf '.TH PROG 1\\n' > prog.1\n"
                 "echo 'colour = blue' > app.conf\n"
                 "printf 'install:\\n\\t@$(INSTALL) -D -m 755 prog /tmp/root/usr/bin/prog\\n' > Makefile\n",
    "elf.3": "cc -shared -fPIC -o plugin.so -x c /dev/null\n",
}


def split_commands(lines):
    """(command, expected lines) for a block of "$ command" lines; a command line ending
    in a backslash goes on on the next line."""
    found = []
    for line in lines:
        if line.startswith("$ "):
            found.append([line[2:], []])
        elif found and found[-1][0].endswith("\\") and not found[-1][1]:
            found[-1][0] += "\n" + line
        else:
            found[-1][1].append(line)
    return [(command, expected) for command, expected in found]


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
            found += [(section, command, output) for command, output in split_commands(block)]
        block = []
    return found


def page_examples(text):
    """The literal displays of a page's EXAMPLES section, as lists of lines."""
    blocks = []
    block = None
    section = None
    for line in text.splitlines():
        if line.startswith(".Sh "):
            section = line[4:].strip()
        elif section == "EXAMPLES" and line.startswith(".Bd -literal"):
            block = []
        elif block is not None and line.startswith(".Ed"):
            blocks.append(block)
            block = None
        elif block is not None:
            block.append(line.replace("\\e", "\\").replace("\\-", "-").replace("\\&", ""))
    return blocks


def matches(expected, actual):
    if not expected:
        return not actual
    if expected[0] == "...":
        return any(matches(expected[1:], actual[i:]) for i in range(len(actual) + 1))
    return bool(actual) and expected[0] == actual[0] and matches(expected[1:], actual[1:])


def same_output(expected, actual):
    # Neither Markdown nor a display can show trailing blanks or trailing empty lines.
    return matches([line.rstrip() for line in expected],
                   [line.rstrip() for line in actual.rstrip("\n").splitlines()])


# The README and the pages show the library folder of a 64-bit x86 machine; elsewhere
# their examples run with the platform's own, as the build found it.
README_LIBDIR = "/usr/lib/x86_64-linux-gnu/"
LIBDIR = f"/usr/lib/{setting('VARDEL_LIBRARY_ARCH')}/"
EXAMPLES = examples((SOURCE / "README.md").read_text().replace(README_LIBDIR, LIBDIR))


@pytest.fixture(scope="module")
def fresh_tree(tmp_path_factory):
    """The files git tracks or would track, as a fresh clone has them, with build/stage."""
    top = tmp_path_factory.mktemp("fresh")
    listed = subprocess.run(["git", "-C", str(SOURCE), "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True, check=True).stdout
    names = [name for name in listed.decode().split("\0") if name and os.path.lexists(SOURCE / name)]
    for name in names:
        (top / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(SOURCE / name, top / name, follow_symlinks=False)
    install_tree(top / "build" / "stage")
    return top


def test_every_section_has_examples():
    assert {section for section, _, _ in EXAMPLES} == set(SECTIONS)


@pytest.mark.parametrize("section,command,expected", EXAMPLES,
                         ids=[f"{s.split(' ')[0].strip(',:')}-{i}" for i, (s, _, _) in enumerate(EXAMPLES)])
def test_example_prints_what_the_readme_says(section, command, expected, fresh_tree):
    env = dict(BASE_ENV, HOME=str(fresh_tree), **(HOST_ENV if "python3" in command else {}))
    result = subprocess.run(["/bin/sh", "-c", command], cwd=fresh_tree, env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, timeout=60)
    assert same_output(expected, result.stdout), result.stdout


def package_layout(destdir):
    """Lays out what an install put under destdir as the packages do: the lines of
    debian/*.install that name a destination of their own move files there, and what
    debian/not-installed names goes. A tree configured for /usr/local has no multiarch
    folder in its library paths: a pattern's "*/" may stand for none."""
    def found(pattern):
        return sorted({path for form in (pattern, pattern.replace("/*/", "/"))
                       for path in glob.glob(str(destdir / form))})

    for listing in glob.glob(str(SOURCE / "debian" / "*.install")):
        for line in open(listing).read().splitlines():
            *patterns, destination = line.split() or [""]
            for path in [path for pattern in patterns for path in found(pattern)]:
                target = destdir / destination
                target.mkdir(parents=True, exist_ok=True)
                shutil.move(path, target / os.path.basename(path))
    for pattern in open(SOURCE / "debian" / "not-installed").read().split():
        for path in found(pattern):
            os.remove(path)


@pytest.fixture(scope="module")
def installed_root(tmp_path_factory):
    if os.geteuid() != 0:
        pytest.skip("the manual pages' examples need root, for a private mount namespace")
    destdir = tmp_path_factory.mktemp("root")
    install_tree("/usr", destdir)
    package_layout(destdir)
    return destdir


def run_in_root(destdir, script, env):
    """Runs script by /bin/sh in a fresh empty folder of a private mount namespace where
    destdir/usr lies over /usr."""
    setup = f"""set -e
mount -t overlay overlay -o lowerdir={shlex.quote(str(destdir / 'usr'))}:/usr /usr
mount -t tmpfs tmpfs /srv
mount -t tmpfs tmpfs /tmp
mkdir -p /tmp/.etc/upper /tmp/.etc/work /tmp/examples
mount -t overlay overlay -o lowerdir=/etc,upperdir=/tmp/.etc/upper,workdir=/tmp/.etc/work /etc
cd /tmp/examples
set +e
"""
    return subprocess.run(["unshare", "--mount", "--propagation", "private", "/bin/sh", "-c",
                           setup + script], env=dict(env, HOME="/tmp/examples"),
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, timeout=120)


def commands_script(commands):
    """A script running each command with its output framed by numbered lines. A "cat FILE"
    of a file that is not there shows what the example takes FILE to hold: so it does."""
    script = ""
    for number, (command, expected) in enumerate(commands):
        shown = re.fullmatch(r"cat (\S+)", command)
        if shown:
            name = shlex.quote(shown[1])
            script += f"[ -e {name} ] || cat > {name} <<'VARDEL_SHOWN'\n" + "".join(
                line + "\n" for line in expected) + "VARDEL_SHOWN\n"
        script += f"echo '@@@ {number}'\n({command}) 2>&1\nprintf '\\n@@@ status %s\\n' $?\n"
    return script


PAGE_BLOCKS = [(page, number, block)
               for page in manual_pages(PARTS) if os.path.basename(page) not in TERMINAL_PAGES
               for number, block in enumerate(page_examples(open(page).read().replace(README_LIBDIR, LIBDIR)))]


def test_every_page_has_examples():
    pages = {os.path.basename(page) for page in manual_pages(PARTS)} - TERMINAL_PAGES
    assert pages and pages == {os.path.basename(page) for page, _, _ in PAGE_BLOCKS}


@pytest.mark.parametrize("page,number,block", PAGE_BLOCKS,
                         ids=[f"{os.path.basename(p)}-{n}" for p, n, _ in PAGE_BLOCKS])
def test_page_example_runs_as_written(page, number, block, installed_root):
    name = os.path.basename(page)
    # The page's test and install are ours: their folder comes first, as the README says.
    env = dict(BASE_ENV, PATH="/usr/lib/vardel/bin:/usr/bin:/bin")
    given = GIVEN.get(name, "")
    if name in INTERPRETERS:
        # The module where the install put it, which the interpreter's own path may not hold.
        module = next(installed_root.glob("usr/lib/python3*/dist-packages/elf*.so"))
        host = " ".join(f"{k}={shlex.quote(v)}" for k, v in
                        dict(HOST_ENV, PYTHONPATH=f"/{module.parent.relative_to(installed_root)}").items())
        script = (f"{given}env {host} {INTERPRETERS[name]} <<'VARDEL_EXAMPLE'\n" + "\n".join(block)
                  + "\nVARDEL_EXAMPLE\n")
        result = run_in_root(installed_root, f"{script}echo '@@@ status' $?\n", env)
        assert result.stdout.endswith("@@@ status 0\n"), result.stdout
        return
    if not block[0].startswith("$ "):
        result = run_in_root(installed_root, f"{given}set -e\n" + "\n".join(block) + "\necho '@@@ done'\n", env)
        assert result.stdout == "@@@ done\n"
        return
    commands = split_commands(block)
    result = run_in_root(installed_root, given + commands_script(commands), env)
    ran = re.findall(r"@@@ (\d+)\n(.*?)\n@@@ status (\d+)\n", result.stdout, re.S)
    assert [int(n) for n, _, _ in ran] == list(range(len(commands))), result.stdout
    wrong = [(command, output, status) for (command, expected), (_, output, status) in zip(commands, ran)
             if status != "0" or not same_output(expected, output)]
    assert wrong == []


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
    readme = "## test\n\n    $ one\n    out\n    $ two \\\n    more\n\n## other\n\n    $ three\n"
    assert examples(readme) == [("test", "one", ["out"]), ("test", "two \\\nmore", [])]


def test_page_examples_are_the_literal_displays_of_examples():
    page = (".Sh DESCRIPTION\n.Bd -literal\nnot this\n.Ed\n.Sh EXAMPLES\nText.\n"
            ".Bd -literal -offset indent\n$ a \\e\n    \\-b\n.Ed\n.Sh SEE ALSO\n")
    assert page_examples(page) == [["$ a \\", "    -b"]]
