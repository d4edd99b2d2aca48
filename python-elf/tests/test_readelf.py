# SPDX-License-Identifier: MIT
"""The module's answers against readelf's reading of the same files."""
import os
import re
import subprocess


import elf
from helpers import LIBRARY_DIR

LIBRARIES = [str(LIBRARY_DIR / name) for name in (
    "libc.so.6", "libelf.so.1", "libz.so.1", "libstdc++.so.6", "libglib-2.0.so.0", "libacl.so.1",
    "libpython3.11.so.1.0", "libgtk-x11-2.0.so.0", "gconv/EUC-KR.so")]
LIBRARIES = [path for path in LIBRARIES if os.path.exists(path)]


def readelf(program, *options, path):
    return subprocess.run([program, "-W", *options, str(path)], capture_output=True, text=True, check=True,
                          env=dict(os.environ, LC_ALL="C")).stdout


def in_order(items):
    return list(dict.fromkeys(items))


def readelf_facts(program, path):
    dynamic = readelf(program, "-d", path=path)
    needed = in_order(re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic))
    sonames = in_order(re.findall(r"\(SONAME\)\s+Library soname: \[(.*)\]", dynamic))
    run_paths = set(re.findall(r"\((?:RPATH|RUNPATH)\)\s+Library r(?:un)?path: \[(.*)\]", dynamic))

    needs, definitions, base = [], [], None
    section = None
    for line in readelf(program, "-V", path=path).splitlines():
        if line.startswith("Version needs section"):
            section = "needs"
        elif line.startswith("Version definition section"):
            section = "definitions"
        elif line.startswith("Version symbols section"):
            section = None
        elif section == "needs":
            if m := re.search(r"File: (\S+)", line):
                file = m.group(1)
            elif m := re.search(r"Name: (\S+)", line):
                needs.append((file, m.group(1)))
        elif section == "definitions":
            if m := re.search(r"Flags: (\S+).*Name: (\S+)", line):
                if "BASE" in m.group(1):
                    base = m.group(2)
                else:
                    definitions.append((base, m.group(2)))

    functions = []
    for line in readelf(program, "--dyn-syms", path=path).splitlines():
        fields = line.split()
        if len(fields) >= 8 and fields[0].endswith(":") and fields[3] == "FUNC":
            if int(fields[1], 16) != 0 and fields[4] not in ("WEAK",):
                functions.append(fields[7].split("@")[0])
    return {"needed": needed, "sonames": sonames, "run_paths": run_paths, "needs": in_order(needs),
            "definitions": in_order(definitions), "functions": functions}


def cases(fx):
    return LIBRARIES + [fx.runpath, fx.rpath, fx.user, fx.versioned, fx.lib32, fx.dynsym]


def test_enough_libraries():
    assert len(LIBRARIES) >= 4


def test_against_readelf(fx, readelf):
    for path in cases(fx):
        facts = readelf_facts(readelf, path)
        requirements, provisions = elf.inspect(path)
        assert [e[1] for e in requirements if e[0] == "soname" and e[2] == ()] == facts["needed"], path
        assert [e[1] for e in provisions if e[2] == ()] == facts["sonames"], path
        assert [(e[1], e[2][0]) for e in requirements if e[0] == "soname" and e[2]] == facts["needs"], path
        assert [(e[1], e[2][0]) for e in provisions if e[2]] == facts["definitions"], path
        assert elf.getRPATH(path) == (facts["run_paths"].pop() if facts["run_paths"] else None), path
        assert elf.getDynSym(path) == facts["functions"], path
        assert elf.getType(path) == elf.ET_DYN


def test_readelf_sees_the_fixture_facts(fx, readelf):
    # The fixtures are what the other tests take them for.
    facts = readelf_facts(readelf, fx.user)
    assert ("libversioned.so.1", "VERS_2") in facts["needs"]
    assert readelf_facts(readelf, fx.versioned)["definitions"] == [("libversioned.so.1", "VERS_1"),
                                                                  ("libversioned.so.1", "VERS_2")]
    assert readelf_facts(readelf, fx.runpath)["run_paths"] == {"/opt/runpath"}
