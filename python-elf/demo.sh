#!/bin/sh
# SPDX-License-Identifier: MIT
# Asks the elf module about real libraries of this machine.
set -eu
stage=$1
PYTHONPATH=$(echo "$stage"/lib/python3*/dist-packages) exec /usr/bin/python3 - <<'PYTHON'
import os
import sysconfig

import elf

libdir = os.path.join("/usr/lib", sysconfig.get_config_var("MULTIARCH") or "")
libraries = [os.path.join(libdir, "libelf.so.1"), os.path.join(libdir, "gconv/EUC-KR.so")]
for path in libraries:
    if not os.path.exists(path):
        continue
    print(path)
    requirements, provisions = elf.inspect(path)
    for title, entries in (("requires", requirements), ("provides", provisions)):
        print(f"  {title}:", *(entries or ["(nothing)"]), sep="\n    ")
    print("  getType:", elf.getType(path), "(ET_DYN)" if elf.getType(path) == elf.ET_DYN else "")
    print("  getRPATH:", elf.getRPATH(path))
    print("  getDynSym (first 5):", elf.getDynSym(path)[:5])
    print("  hasUnresolvedSymbols:", elf.hasUnresolvedSymbols(path))
    print("  stripped:", elf.stripped(path), " hasDebug:", elf.hasDebug(path))
missing = os.path.join(libdir, "no-such-library.so")
print(missing)
print("  hasUnresolvedSymbols:", elf.hasUnresolvedSymbols(missing))
PYTHON
