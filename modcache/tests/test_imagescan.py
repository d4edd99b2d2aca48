# SPDX-License-Identifier: MIT
"""imagescan: the image-loader modules file, the loader checks and their messages."""

import os

import pytest

from scan_helpers import (IMAGESCAN, REAL_LOADER_DIR, cut_copies, expected_for_cuts,
                          fixture_module, place, real_module, run, run_fixtures)

HEADER = ("# GdkPixbuf Image Loader Modules file\n# Automatically generated file, do not edit\n"
          "# Created by imagescan from gtk+-2.12.3\n#\n")
DEFAULT_DIR = "/usr/lib/gtk-2.0/2.10.0/loaders"


def writable_entry(path):
    # Prefix and mask escaped; description and types exactly as the loader gave them.
    return (f'"{path}"\n'
            '"fixture" 5 "gtk20" "Fixture "quoted" \x89 image"\n'
            '"image/x-fixture" "image/x-"q"" ""\n'
            '"fix" "fx" ""\n'
            '"\\211FIX\\"" "*xz n" 100\n'
            '"BM\\\\" "" 80\n'
            "\n")


def animation_entry(path):
    return (f'"{path}"\n'
            '"anim" 0 "anim-domain" "Animation only"\n'
            '""\n'
            '"anim" ""\n'
            '"ANIM" "" 90\n'
            "\n")


def unset_lists_entry(path):
    return f'"{path}"\n"unset" 0 "gtk20" ""\n""\n""\n\n'


def test_accepted_loaders_in_query_order():
    result, (writable, animation, unset) = run_fixtures(
        IMAGESCAN, "loader_writable", "loader_animation", "loader_unset_lists")
    assert result.status == 0
    assert result.err == ""
    assert result.out == (HEADER + writable_entry(writable) + animation_entry(animation) +
                          unset_lists_entry(unset))


# One loader per check, in the order the checks run; each passes the earlier checks and, but for
# the last, fails the saving check after its own as well.
SANITY_CASES = [
    ("loader_empty_pattern", "empty pattern"),  # its table is incomplete too
    ("loader_mask_mismatch", "mask length mismatch"),
    ("loader_bad_mask", "bad char in mask"),
    ("loader_no_load", "no load method implemented"),
    ("loader_incomplete", "incremental loading support incomplete"),
    ("loader_no_save", "loader claims to support saving but doesn't implement save"),
]


def test_sanity_check_failures():
    modules = [fixture_module(name) for name, _ in SANITY_CASES]
    writable = fixture_module("loader_writable")
    result = run([IMAGESCAN] + modules + [writable])
    assert result.status == 0
    assert result.out == HEADER + writable_entry(writable)
    assert result.err == "".join(f"Loader sanity check failed for {module}: {reason}\n"
                                 for module, (_, reason) in zip(modules, SANITY_CASES))


def test_modules_that_do_not_load_or_lack_an_entry_point(workdir):
    broken = place(b"junk", workdir / "broken.so")
    no_vtable = fixture_module("loader_no_vtable")
    result = run([IMAGESCAN, "--help", broken, no_vtable], cwd=workdir)
    assert result.status == 0
    assert result.out == HEADER
    lines = result.err.splitlines(keepends=True)
    assert len(lines) == 3
    # Every argument is a module name, even one that looks like an option.
    assert lines[0].startswith(f"g_module_open() failed for {workdir}/--help: ")
    assert lines[1].startswith(f"g_module_open() failed for {broken}: ")
    assert lines[2] == f"Cannot load loader {no_vtable}\n"


def entry_of(module):
    """What imagescan prints for the whole module, as a function of the path it is found at."""
    whole = run([IMAGESCAN, module]).out[len(HEADER):]
    assert whole.startswith(f'"{module}"\n'), whole
    return lambda path: f'"{path}"\n' + whole[len(f'"{module}"\n'):]


@pytest.mark.parametrize("source", ["fixture", "real"])
def test_truncated_loaders_are_reported_and_the_run_goes_on(workdir, source):
    module = fixture_module("loader_writable") if source == "fixture" else real_module(
        REAL_LOADER_DIR)
    if module is None:
        pytest.skip(f"no image loader in {REAL_LOADER_DIR}")
    copies = cut_copies(module, workdir)
    result = run([IMAGESCAN, *copies, module])
    assert result.status == 0

    def failure(path):
        return f"g_module_open() failed for {path}: file is truncated\n"

    success = entry_of(module)
    out, err, reported = expected_for_cuts(copies, result.err, failure, success)
    assert result.out == HEADER + out + success(module)
    assert result.err == err
    assert failure(copies[0]) in err and reported >= len(copies) // 4


def test_relative_names_and_paths_printed_unescaped(workdir):
    place(fixture_module("loader_animation"), workdir / "with space" / "a.so")
    result = run([IMAGESCAN, "with space/a.so"], cwd=workdir)
    assert result.status == 0
    assert result.out == HEADER + animation_entry(f"{workdir}/with space/a.so")


def test_header_names_the_fallback_whatever_the_invocation(workdir):
    os.symlink(IMAGESCAN, workdir / "other-name")
    result = run([workdir / "other-name"], env={"GDK_PIXBUF_MODULEDIR": str(workdir)})
    assert result.status == 0
    assert result.out == HEADER + f"# LoaderDir = {workdir}\n#\n"


def test_directory_mode_takes_only_names_ending_in_so(workdir):
    loaders = workdir / "loaders"
    writable = fixture_module("loader_writable")
    for name in ("a.so", ".so", "a.so.1", "a.SO", "b.so.so.x"):
        place(writable, loaders / name)
    place(fixture_module("loader_no_load"), loaders / "c.so")
    result = run([IMAGESCAN], env={"GDK_PIXBUF_MODULEDIR": str(loaders)})
    assert result.status == 0
    assert result.out == (HEADER + f"# LoaderDir = {loaders}\n#\n" +
                          writable_entry(loaders / "a.so"))
    assert result.err == (f"Loader sanity check failed for {loaders}/c.so:"
                          " no load method implemented\n")


def test_directory_mode_reports_a_fifo_instead_of_blocking_on_it(workdir):
    loaders = workdir / "loaders"
    place(fixture_module("loader_animation"), loaders / "a.so")
    os.mkfifo(loaders / "f.so")
    result = run([IMAGESCAN], env={"GDK_PIXBUF_MODULEDIR": str(loaders)})
    assert result.status == 0
    assert result.out == (HEADER + f"# LoaderDir = {loaders}\n#\n" +
                          animation_entry(loaders / "a.so"))
    assert result.err == f"g_module_open() failed for {loaders}/f.so: not a regular file\n"


def test_directory_mode_keeps_the_directory_order(workdir):
    loaders = workdir / "loaders"
    for index in range(6):
        place(fixture_module("loader_animation"), loaders / f"l{index}.so")
    result = run([IMAGESCAN], env={"GDK_PIXBUF_MODULEDIR": str(loaders)})
    expected = "".join(animation_entry(loaders / name) for name in os.listdir(loaders))
    assert result.out == HEADER + f"# LoaderDir = {loaders}\n#\n" + expected


def test_loader_dir_is_one_directory_not_a_list(workdir):
    place(fixture_module("loader_animation"), workdir / "a" / "x.so")
    listed = f"{workdir}/a:{workdir}/a"
    result = run([IMAGESCAN], env={"GDK_PIXBUF_MODULEDIR": listed})
    assert result.status == 0
    assert result.out == HEADER + f"# LoaderDir = {listed}\n#\n"


@pytest.mark.parametrize("env", [{}, {"GDK_PIXBUF_MODULEDIR": ""}])
def test_default_loader_dir(env):
    result = run([IMAGESCAN], env=env)
    assert result.status == 0
    assert result.out.startswith(HEADER + f"# LoaderDir = {DEFAULT_DIR}\n#\n")
    if not os.path.isdir(DEFAULT_DIR):
        assert result.out == HEADER + f"# LoaderDir = {DEFAULT_DIR}\n#\n"
        assert result.err == ""
