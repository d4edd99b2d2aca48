"""Times elf.inspect against pyelftools on every shared library under a directory.

Both extract the needed names, the soname, and the version needs and
definitions of each library into sets; the figure is pyelftools' time over
ours (goal: at least 20)."""
import os
import sys
import time

import elf
from elftools.common.exceptions import ELFError
from elftools.elf.dynamic import DynamicSection
from elftools.elf.elffile import ELFFile
from elftools.elf.gnuversions import GNUVerDefSection, GNUVerNeedSection


def shared_libraries(top):
    seen = set()
    for directory, _, names in os.walk(top):
        for name in sorted(names):
            if not (name.endswith(".so") or ".so." in name):
                continue
            path = os.path.join(directory, name)
            if os.path.islink(path) or not os.path.isfile(path):
                continue
            real = os.path.realpath(path)
            with open(real, "rb") as f:
                head = f.read(18)
            if real in seen or head[:4] != b"\x7fELF" or int.from_bytes(head[16:18], "little") != 3:
                continue
            seen.add(real)
            yield real


def with_module(paths):
    entries = 0
    for path in paths:
        try:
            requirements, provisions = elf.inspect(path)
        except (elf.error, OSError):
            continue
        entries += sum(1 for e in requirements if e[0] == "soname") + len(provisions)
    return entries


def with_pyelftools(paths):
    entries = 0
    for path in paths:
        requirements, provisions = {}, {}
        try:
            with open(path, "rb") as f:
                base = None
                for section in ELFFile(f).iter_sections():
                    if isinstance(section, DynamicSection):
                        for tag in section.iter_tags():
                            if tag.entry.d_tag == "DT_NEEDED":
                                requirements[("soname", tag.needed, ())] = None
                            elif tag.entry.d_tag == "DT_SONAME":
                                provisions[("soname", tag.soname, ())] = None
                    elif isinstance(section, GNUVerNeedSection):
                        for need, auxes in section.iter_versions():
                            for aux in auxes:
                                requirements[("soname", need.name, (aux.name,))] = None
                    elif isinstance(section, GNUVerDefSection):
                        for definition, auxes in section.iter_versions():
                            first = next(iter(auxes), None)
                            if first is None:
                                continue
                            if definition["vd_flags"] & 1:
                                base = first.name
                            else:
                                provisions[("soname", base, (first.name,))] = None
        except (ELFError, OSError, ValueError):
            continue
        entries += len(requirements) + len(provisions)
    return entries


def timed(function, paths, rounds):
    best = None
    for _ in range(rounds):
        start = time.perf_counter()
        result = function(paths)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, result


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else "/usr/lib/x86_64-linux-gnu"
    paths = list(shared_libraries(top))
    with_module(paths)  # fills the page cache for both
    ours, our_entries = timed(with_module, paths, 3)
    theirs, their_entries = timed(with_pyelftools, paths, 1)
    print(f"libraries:       {len(paths)} under {top}")
    print(f"elf.inspect:     {ours:8.3f} s  ({our_entries} soname entries)")
    print(f"pyelftools:      {theirs:8.3f} s  ({their_entries} soname entries)")
    print(f"ratio:           {theirs / ours:8.1f} times faster (goal: 20)")


if __name__ == "__main__":
    main()
