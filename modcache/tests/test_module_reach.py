# SPDX-License-Identifier: MIT
"""What module code can do to the cache: end the run in the middle of its query, print on
standard output, stay loaded after it is closed, or be swapped for another file between the
check and the load. None of it may leave a cache that passes for a good one."""

import os
import subprocess
import threading
import time

import pytest

from scan_helpers import (IMAGESCAN, INPUTSCAN, SHAPERSCAN, fixture_module, place, run,
                          run_fixtures)

# Per program: a fixture that queries cleanly, and the prefix of its fixtures' names.
PROGRAMS = [(SHAPERSCAN, "shaper_basic", "shaper"), (IMAGESCAN, "loader_writable", "loader"),
            (INPUTSCAN, "im_contexts", "im")]
PROGRAM_IDS = ["shaperscan", "imagescan", "inputscan"]


def reference_output(program, reference, path):
    """What the program prints for the reference fixture, as if it lay at path."""
    result, (module,) = run_fixtures(program, reference)
    return result.out.replace(str(module), str(path))


@pytest.mark.parametrize("program, reference, fixture", [
    (SHAPERSCAN, "shaper_basic", "shaper_exit"),
    (IMAGESCAN, "loader_writable", "loader_exit"),
    (IMAGESCAN, "loader_writable", "loader_quick_exit"),
    (INPUTSCAN, "im_contexts", "im_exit"),
], ids=["shaperscan", "imagescan", "imagescan-quick-exit", "inputscan"])
def test_a_module_that_ends_the_run_fails_it_and_writes_no_cache(program, reference, fixture):
    result, _ = run_fixtures(program, reference, fixture, reference)
    assert result.status == 1
    assert result.out == ""
    assert result.err == f"{program}: a module ended the run before the cache was complete\n"


@pytest.mark.parametrize("program, reference, prefix", PROGRAMS, ids=PROGRAM_IDS)
def test_what_a_module_prints_stays_out_of_the_cache(program, reference, prefix):
    result, (printing,) = run_fixtures(program, f"{prefix}_print")
    assert result.status == 0
    assert result.out == reference_output(program, reference, printing)
    assert result.err == "printed by the module\nwritten by the module\n"


def test_a_program_that_a_module_starts_cannot_reach_the_cache():
    result, (spawning,) = run_fixtures(IMAGESCAN, "loader_spawn")
    assert result.status == 0
    assert result.out == reference_output(IMAGESCAN, "loader_writable", spawning)
    assert result.err == ""


def test_what_a_module_prints_stays_out_of_the_cache_without_a_standard_error():
    module = fixture_module("loader_print")
    completed = subprocess.run([IMAGESCAN, module], stdout=subprocess.PIPE,
                               env={**os.environ, "LC_ALL": "C"}, timeout=120,
                               preexec_fn=lambda: os.close(2))
    assert completed.returncode == 0
    assert completed.stdout.decode("latin-1") == reference_output(IMAGESCAN, "loader_writable",
                                                                  module)


def test_a_module_that_stays_loaded_does_not_answer_for_the_next(workdir):
    # The loader keeps a module linked to stay loaded under the name it was opened by, and
    # answers that object again when the same file is opened under another name, which it
    # then bears too; the modules after it must still be the files named.
    kept = fixture_module("shaper_nodelete")
    odd = fixture_module("shaper_bad_script")
    copy = place(kept, workdir / "copy.so")
    result = run([SHAPERSCAN, kept, odd, kept, odd, copy, odd])
    assert result.status == 0
    basic = reference_output(SHAPERSCAN, "shaper_basic", kept).splitlines(keepends=True)
    header, kept_lines = "".join(basic[:3]), "".join(basic[3:])
    odd_lines = f"{odd} OddFixture PangoEngineShape PangoRenderFc invalid-code:xx arabic:ar\n"
    assert result.out == (header + (kept_lines + odd_lines) * 2 +
                          kept_lines.replace(str(kept), str(copy)) + odd_lines)


def test_loader_messages_name_the_module_path(workdir):
    undefined = place(fixture_module("loader_undefined"), workdir / "undefined.so")
    result = run([IMAGESCAN, undefined])
    assert result.status == 0
    assert result.err == (f"g_module_open() failed for {undefined}: {undefined}: "
                          "undefined symbol: vardel_fixture_nowhere\n")

    no_exit = place(fixture_module("im_no_exit"), workdir / "no-exit.so")
    result = run([INPUTSCAN, no_exit])
    assert result.status == 1
    assert result.err == (f"{no_exit} does not export GTK+ IM module API: 'im_module_exit': "
                          f"{no_exit}: undefined symbol: im_module_exit\n")


class Swapper(threading.Thread):
    """Renames a whole module and one cut short over one name, in turn, until stopped."""

    def __init__(self, whole, cut, name):
        super().__init__(daemon=True)
        self.whole, self.cut, self.name = whole, cut, name
        self.spare = name.with_name("spare.so")
        self.swaps = 0
        self.stopping = threading.Event()

    def run(self):
        while not self.stopping.is_set():
            for source in (self.whole, self.cut):
                os.link(source, self.spare)
                os.rename(self.spare, self.name)
                self.swaps += 1

    def begin(self):
        """Starts, and returns once the swaps are under way."""
        self.start()
        deadline = time.monotonic() + 30
        while self.swaps < 100 and time.monotonic() < deadline:
            time.sleep(0.001)

    def stop(self):
        self.stopping.set()
        self.join()


# Queries of the swapped name per run, and runs per program.
QUERIES = 1000
RUNS = 3
# Cut inside the segments: a loader that mapped this file would die of SIGBUS.
CUT_SIZE = 4352


@pytest.mark.parametrize("program, reference, prefix", PROGRAMS, ids=PROGRAM_IDS)
def test_a_file_renamed_into_place_between_check_and_load_is_never_loaded(
        workdir, program, reference, prefix):
    whole = place(fixture_module(reference), workdir / "whole.so")
    cut = place(whole.read_bytes()[:CUT_SIZE], workdir / "cut.so")
    name = workdir / "module.so"
    header = run([program, workdir / "none.so"]).out
    # What one query of the name prints while it holds either file.
    place(whole, name)
    loaded = run([program, name])
    place(cut, name)
    refused = run([program, name])
    entry = loaded.out[len(header):]
    assert entry and loaded.err == "" and refused.out == header
    assert refused.err.startswith(f"Cannot load module {name}: file is truncated\n"
                                  if program != IMAGESCAN else
                                  f"g_module_open() failed for {name}: file is truncated\n")

    totals = {"loaded": 0, "refused": 0, "swaps": 0}
    for _ in range(RUNS):
        swapper = Swapper(whole, cut, name)
        swapper.begin()
        try:
            before = swapper.swaps
            result = run([program, *[name] * QUERIES])
            during = swapper.swaps - before
        finally:
            swapper.stop()
        assert result.status >= 0, f"killed by signal {-result.status}"
        refused_here = result.err.count(refused.err) if refused.err else 0
        loaded_here = result.out[len(header):].count(entry)
        # Every query answered, each with exactly what the file it found gives.
        assert loaded_here + refused_here == QUERIES
        assert result.out == header + entry * loaded_here
        assert result.err == refused.err * refused_here
        assert result.status == (refused.status if refused_here else loaded.status)
        totals["loaded"] += loaded_here
        totals["refused"] += refused_here
        totals["swaps"] += during
    # Both files were met, and the name changed often enough while the queries ran to race
    # them; the swapper is slow on a busy machine, so it is held to its swaps only in sum.
    assert totals["loaded"] > 0 and totals["refused"] > 0, totals
    assert totals["swaps"] >= QUERIES, f"the swaps did not keep up with the queries: {totals}"
