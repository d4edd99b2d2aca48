# SPDX-License-Identifier: MIT
"""Calls every function of the module on damaged copies of ELF files.

Run as: robustness_runner.py WORKDIR SEED PATH...  Prints a summary line per
outcome; exits 1 when a call raised anything but elf.error or OSError or
returned a value of the wrong shape. A crash or hang shows as the process
dying; WORKDIR/progress then names the case."""
import os
import random
import sys

import elf
import elfpatch

CHECKS = {
    "inspect": lambda r: r is None or (type(r) is tuple and len(r) == 2 and all(type(x) is list for x in r)),
    "stripped": lambda r: type(r) is bool,
    "hasDebug": lambda r: type(r) is bool,
    "getRPATH": lambda r: r is None or type(r) is str,
    "getDynSym": lambda r: type(r) is list and all(type(x) is str for x in r),
    "getType": lambda r: type(r) is int,
    "hasUnresolvedSymbols": lambda r: r is False or type(r) is str,
}
HOT_SECTIONS = (".dynamic", ".gnu.version_r", ".gnu.version_d", ".dynsym", ".dynstr", ".shstrtab")
EXTREMES = (0, 1, 2, 0xFF, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFFFFFFFF)


def hot_ranges(data):
    ranges = [(0, 64)]
    if elfpatch.is_elf(data):
        h = elfpatch.header(data)
        ranges.append((h["shoff"], h["shoff"] + h["shnum"] * h["shentsize"]))
        for s in elfpatch.sections(data):
            if s["title"] in HOT_SECTIONS and s["size"]:
                ranges.append((s["offset"], s["offset"] + s["size"]))
    return [(a, min(b, len(data))) for a, b in ranges if a < min(b, len(data))]


def damaged(data, rng):
    """Yields (label, bytes, also_load): copies with one kind of damage."""
    size = len(data)
    cuts = {0, 1, 7, 8, 16, 52, 63, 64, 65, 100, size // 2, size - 1}
    for a, b in hot_ranges(data):
        cuts.update({a, a + 1, (a + b) // 2, b - 1})
    cuts.update(rng.randrange(size) for _ in range(8))
    for cut in sorted(c for c in cuts if 0 <= c < size):
        yield f"truncated at {cut}", data[:cut], True

    if elfpatch.is_elf(data):
        sections = elfpatch.sections(data)
        for _ in range(120):
            s = rng.choice(sections)
            field = rng.choice(("name", "type", "offset", "size", "link", "info", "entsize"))
            value = rng.choice(EXTREMES + (rng.randrange(1 << 16), rng.randrange(size + 1)))
            copy = bytearray(data)
            values = [value if name == field else s[name] for name in elfpatch.SECTION_FIELDS]
            values = [v & (0xFFFFFFFF if elfpatch.layout(data).section.format[1 + i] == "I" else 0xFFFFFFFFFFFFFFFF)
                      for i, v in enumerate(values)]
            elfpatch.layout(data).section.pack_into(copy, s["at"], *values)
            # The loader reads no section headers: loading would repeat the sound file.
            yield f"section {s['index']} {field}={value:#x}", bytes(copy), False

    ranges = hot_ranges(data)
    headers = ranges[:2]  # the ELF header and, when known, the section headers
    for round in range(100):
        copy = bytearray(data)
        flipped = []
        for _ in range(rng.randint(1, 8)):
            if round % 3 == 0:
                at = rng.randrange(size)
            else:
                a, b = rng.choice(ranges)
                at = rng.randrange(a, b)
            copy[at] = rng.randrange(256)
            flipped.append(at)
        # The loader runs the damaged file's own code; keep that to header damage.
        also_load = all(any(a <= at < b for a, b in headers) for at in flipped)
        yield f"flipped round {round}", bytes(copy), also_load


def main():
    workdir, seed, paths = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    rng = random.Random(seed)
    target = os.path.join(workdir, "case")
    progress = os.path.join(workdir, "progress")
    outcomes = {}
    bad = []
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        for label, copy, also_load in damaged(data, rng):
            with open(target, "wb") as f:
                f.write(copy)
            for name, check in CHECKS.items():
                if name == "hasUnresolvedSymbols" and not also_load:
                    continue
                with open(progress, "w") as f:
                    f.write(f"{path}: {label}: {name}\n")
                try:
                    result = getattr(elf, name)(target)
                    outcome = "returned"
                    if not check(result):
                        bad.append(f"{path}: {label}: {name} returned {result!r}")
                except elf.error as e:
                    outcome = f"elf.error {e}"
                except OSError as e:
                    outcome = f"OSError {e.errno}"
                except Exception as e:  # anything else is a fault
                    bad.append(f"{path}: {label}: {name} raised {e!r}")
                    continue
                key = (name, outcome)
                outcomes[key] = outcomes.get(key, 0) + 1
    for (name, outcome), count in sorted(outcomes.items()):
        print(f"{count:6} {name}: {outcome}")
    for line in bad:
        print("BAD", line)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
