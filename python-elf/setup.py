# SPDX-License-Identifier: MIT
"""The extension's build for pyproject.toml: the same sources and flags as
CMakeLists.txt, against the stable interface, with the stub package
elf-stubs beside the module so that type checkers find it."""
import os

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCES = ["module.cpp", "host.cpp", "dependency_lists.cpp", "unresolved.cpp", "elf_file.cpp", "queries.cpp", "inspect.cpp"]


class build_ext_with_stub(build_ext):
    def run(self):
        super().run()
        stubs = os.path.join(self.build_lib, "elf-stubs")
        self.mkpath(stubs)
        self.copy_file("elf.pyi", os.path.join(stubs, "__init__.pyi"))


setup(
    ext_modules=[Extension(
        "elf", SOURCES, py_limited_api=True, language="c++", libraries=["elf"],
        extra_compile_args=["-std=c++20", "-fno-exceptions", "-fno-rtti", "-fvisibility=hidden",
                            "-fvisibility-inlines-hidden"],
    )],
    cmdclass={"build_ext": build_ext_with_stub},
    options={"bdist_wheel": {"py_limited_api": "cp311"}},
)
