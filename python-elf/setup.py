# SPDX-License-Identifier: MIT
"""The extension's build for pyproject.toml: the sources and flags of sources.txt,
which CMakeLists.txt reads too, against the stable interface, with the stub
package elf-stubs beside the module so that type checkers find it."""
import os
import re

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = os.path.dirname(os.path.abspath(__file__))


def lists():
    """The lists of sources.txt, by name."""
    found = {}
    with open(os.path.join(HERE, "sources.txt"), encoding="utf-8") as lines:
        for line in lines:
            name, colon, items = line.partition(":")
            if colon and re.fullmatch(r"[a-z_]+", name):
                found[name] = items.split()
    return found


def version():
    """The packages' version: the newest entry of the tree's debian/changelog or, in an
    unpacked source distribution, the one its PKG-INFO recorded from there."""
    sources = ((os.path.join(HERE, "..", "debian", "changelog"), r"\Avardel \(([^ )]+)\) "),
               (os.path.join(HERE, "PKG-INFO"), r"(?m)^Version: (\S+)$"))
    for path, pattern in sources:
        if os.path.exists(path):
            with open(path, encoding="utf-8") as text:
                found = re.search(pattern, text.read())
            if found:
                return found.group(1)
    raise SystemExit("setup.py: neither ../debian/changelog nor PKG-INFO names a version")


class build_ext_with_stub(build_ext):
    def run(self):
        super().run()
        stubs = os.path.join(self.build_lib, "elf-stubs")
        self.mkpath(stubs)
        self.copy_file("elf.pyi", os.path.join(stubs, "__init__.pyi"))


LISTS = lists()
setup(
    version=version(),
    ext_modules=[Extension(
        "elf", LISTS["module"] + LISTS["core"], py_limited_api=True, language="c++", libraries=["elf"],
        extra_compile_args=["-std=c++20", "-Wall", "-Wextra", "-Wformat-security"] + LISTS["flags"],
    )],
    cmdclass={"build_ext": build_ext_with_stub},
    options={"bdist_wheel": {"py_limited_api": "cp311"}},
)
