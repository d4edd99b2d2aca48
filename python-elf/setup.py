# SPDX-License-Identifier: MIT
"""The extension's build for pyproject.toml: the same sources and flags as
CMakeLists.txt, against the stable interface, with the stub package
elf-stubs beside the module so that type checkers find it."""
import os
import re

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCES = ["module.cpp", "host.cpp", "dependency_lists.cpp", "unresolved.cpp", "elf_file.cpp", "queries.cpp", "inspect.cpp"]


def version():
    """The packages' version: the newest entry of the tree's debian/changelog or, in an
    unpacked source distribution, the one its PKG-INFO recorded from there."""
    here = os.path.dirname(os.path.abspath(__file__))
    sources = ((os.path.join(here, "..", "debian", "changelog"), r"\Avardel \(([^ )]+)\) "),
               (os.path.join(here, "PKG-INFO"), r"(?m)^Version: (\S+)$"))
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


setup(
    version=version(),
    ext_modules=[Extension(
        "elf", SOURCES, py_limited_api=True, language="c++", libraries=["elf"],
        extra_compile_args=["-std=c++20", "-fno-exceptions", "-fno-rtti", "-fvisibility=hidden",
                            "-fvisibility-inlines-hidden"],
    )],
    cmdclass={"build_ext": build_ext_with_stub},
    options={"bdist_wheel": {"py_limited_api": "cp311"}},
)
