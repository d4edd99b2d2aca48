# SPDX-License-Identifier: MIT
"""Times directory mode of the three generators against the open-and-close floor."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

COPIES = 200
ROUNDS = 21


def timed(argv, env):
    start = time.perf_counter()
    subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=False)
    return time.perf_counter() - start


def median_times(commands, env):
    """Runs the commands in turn, ROUNDS times after one warm-up, and returns their medians."""
    samples = [[] for _ in commands]
    for _ in range(ROUNDS + 1):
        for index, argv in enumerate(commands):
            samples[index].append(timed(argv, env))
    return [statistics.median(times[1:]) for times in samples]


def fill(directory, module):
    directory.mkdir(parents=True)
    for index in range(COPIES):
        # Real copies: the dynamic loader would share one object between links.
        shutil.copyfile(module, directory / f"m{index:03}.so")


def main():
    stage, build = Path(sys.argv[1]), Path(sys.argv[2])
    fixtures = build / "modcache" / "fixtures"
    floors = build / "modcache" / "bench"
    base_env = {k: v for k, v in os.environ.items()
                if k not in ("GTK_PATH", "GTK_EXE_PREFIX", "GDK_PIXBUF_MODULEDIR", "PANGO_LIBDIR")}
    base_env["LC_ALL"] = "C"
    with tempfile.TemporaryDirectory(prefix="modcache-bench-") as top:
        top = Path(top)
        (top / "home").mkdir()
        (top / "prefix").mkdir()
        cases = [
            ("shaperscan", "shaper_basic", top / "pango" / "pango" / "1.6.0" / "modules",
             {"PANGO_LIBDIR": str(top / "pango")}, "pango", "lazy"),
            ("imagescan", "loader_writable", top / "loaders",
             {"GDK_PIXBUF_MODULEDIR": str(top / "loaders")}, "glib", "now"),
            ("inputscan", "im_contexts", top / "gtk" / "immodules",
             {"GTK_PATH": str(top / "gtk"), "HOME": str(top / "home"),
              "GTK_EXE_PREFIX": str(top / "prefix")}, "gtk", "now"),
        ]
        print(f"{COPIES} modules, median of {ROUNDS} runs, whole processes")
        print(f"{'program':<11} {'scan ms':>8} {'floor ms':>9} {'ratio':>6} "
              f"{'bare floor ms':>14} {'ratio':>6}")
        worst = 0.0
        for program, fixture, directory, env, libraries, binding in cases:
            fill(directory, fixtures / f"{fixture}.so")
            # The floor process starts with the same libraries as the program; the bare floor
            # with GLib and GModule only.
            floor = [str(floors / f"modcache_open_close_{libraries}"), binding, str(directory)]
            bare = [str(floors / "modcache_open_close_glib"), binding, str(directory)]
            scan, same, plain = median_times([[str(stage / "bin" / program)], floor, bare],
                                             {**base_env, **env})
            worst = max(worst, scan / same)
            print(f"{program:<11} {scan * 1e3:8.2f} {same * 1e3:9.2f} {scan / same:6.2f} "
                  f"{plain * 1e3:14.2f} {scan / plain:6.2f}")
        print(f"worst ratio against the floor: {worst:.2f} (goal: at most 1.2)")


main()
