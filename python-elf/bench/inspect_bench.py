# SPDX-License-Identifier: MIT
"""elf.inspect over every shared library under the given directories against
the same extraction in C over libelf (elf_inspect_baseline), side by side in
one run: passes alternate between the two, and the ratio of ours over the
baseline is printed for the fastest and the median pass. The interpreter's
start-up with and without `import elf` is measured apart.

Usage: inspect_bench.py BASELINE PASSES DIRECTORY..."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import elf

GOAL = 1.2


def shared_libraries(tops):
    seen = set()
    for top in tops:
        for directory, _, names in sorted(os.walk(top)):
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


def our_pass(paths, inspect=elf.inspect, failures=(elf.error, OSError)):
    start = time.perf_counter_ns()
    for path in paths:
        try:
            inspect(path)
        except failures:
            pass
    return time.perf_counter_ns() - start


def baseline_pass(baseline):
    baseline.stdin.write("pass\n")
    baseline.stdin.flush()
    return int(baseline.stdout.readline().split()[0])


def report(label, ours, theirs, unit, scale):
    print(f"{label}: ours min {min(ours) / scale:.2f} {unit}, median {statistics.median(ours) / scale:.2f} {unit}; "
          f"baseline min {min(theirs) / scale:.2f} {unit}, median {statistics.median(theirs) / scale:.2f} {unit}")
    print(f"{label}: ratio min {min(ours) / min(theirs):.3f}, "
          f"median {statistics.median(ours) / statistics.median(theirs):.3f} (goal <= {GOAL})")


def start_up(runs):
    """Nanoseconds of `python3 -c 'import elf'` and of `python3 -c pass`, alternating."""
    with_elf, bare = [], []
    for index in range(runs):
        for code, times in ((("import elf", with_elf), ("pass", bare))[::1 if index % 2 == 0 else -1]):
            start = time.perf_counter_ns()
            subprocess.run([sys.executable, "-c", code], check=True)
            times.append(time.perf_counter_ns() - start)
    return with_elf, bare


def main():
    baseline_program, passes, tops = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    paths = list(shared_libraries(tops))
    with tempfile.NamedTemporaryFile("w", suffix=".list") as listing:
        listing.write("".join(p + "\n" for p in paths))
        listing.flush()
        with subprocess.Popen([baseline_program, listing.name], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              text=True) as baseline:
            our_pass(paths)
            baseline_pass(baseline)
            ours, theirs = [], []
            for index in range(passes):
                if index % 2 == 0:
                    ours.append(our_pass(paths))
                    theirs.append(baseline_pass(baseline))
                else:
                    theirs.append(baseline_pass(baseline))
                    ours.append(our_pass(paths))
            baseline.stdin.close()
    print(f"elf.inspect over {len(paths)} shared libraries, {passes} alternating passes each")
    report("per pass", ours, theirs, "ms", 1e6)
    with_elf, bare = start_up(20)
    print(f"start-up (apart): python3 -c 'import elf' min {min(with_elf) / 1e6:.2f} ms, "
          f"median {statistics.median(with_elf) / 1e6:.2f} ms; python3 -c pass min {min(bare) / 1e6:.2f} ms, "
          f"median {statistics.median(bare) / 1e6:.2f} ms; import elf adds "
          f"{(statistics.median(with_elf) - statistics.median(bare)) / 1e6:.2f} ms")


if __name__ == "__main__":
    main()
