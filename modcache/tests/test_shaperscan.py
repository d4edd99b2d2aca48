# SPDX-License-Identifier: MIT
"""shaperscan: the text-shaping modules file, its messages and exit statuses."""

import os
import re

import pytest

from scan_helpers import (SHAPERSCAN, cut_copies, expected_for_cuts, fixture_module, place,
                          run, run_fixtures)

HEADER = "# Pango Modules file\n# Automatically generated file, do not edit\n#\n"


def basic_lines(path):
    return (f"{path} BasicLatinFixture PangoEngineShape PangoRenderFc latin:en;fr common:\n"
            f"{path} NoScriptsFixture PangoEngineLang PangoRenderNone\n")


def not_exported(path):
    return f"{path} does not export Pango module API\n"


def test_module_mode_prints_every_engine_in_order():
    result, (basic, odd, unset, empty) = run_fixtures(
        SHAPERSCAN, "shaper_basic", "shaper_bad_script", "shaper_unset", "shaper_empty")
    assert result.status == 0
    assert result.out == (HEADER + basic_lines(basic) +
                          f"{odd} OddFixture PangoEngineShape PangoRenderFc"
                          " invalid-code:xx arabic:ar\n"
                          # Unset texts print as empty ones; a script count without scripts
                          # prints none.
                          f"{unset}   \n"
                          f"{unset} UnsetLangs PangoEngineShape PangoRenderFc han:\n")
    assert re.search(r"Pango-WARNING \*\*: .*Engine reported invalid script value 9999\n",
                     result.err)
    assert result.err.count("invalid script value") == 1


def test_relative_names_are_joined_to_the_current_directory(workdir):
    module = place(fixture_module("shaper_basic"), workdir / "mods" / "a.so")
    result = run([SHAPERSCAN, "mods/a.so", "./mods/a.so", module], cwd=workdir)
    assert result.status == 0
    assert result.err == ""
    assert result.out == (HEADER + basic_lines(workdir / "mods" / "a.so") +
                          basic_lines(f"{workdir}/./mods/a.so") + basic_lines(module))


@pytest.mark.parametrize("directory, printed", [
    ("plain-dir", "{w}/plain-dir/m.so"),
    ("with space", '"{w}/with space/m.so"'),
    ("with\ttab", '"{w}/with\ttab/m.so"'),
    ("with\nnewline", '"{w}/with\\nnewline/m.so"'),
    ('with"quote', '"{w}/with\\"quote/m.so"'),
    ("with\\backslash", '"{w}/with\\\\backslash/m.so"'),
])
def test_paths_that_need_quoting(workdir, directory, printed):
    module = place(fixture_module("shaper_basic"), workdir / directory / "m.so")
    result = run([SHAPERSCAN, module])
    assert result.status == 0
    assert result.out == HEADER + basic_lines(printed.format(w=workdir))


def test_failing_modules_are_reported_and_skipped(workdir):
    missing = workdir / "missing.so"
    broken = place(b"not a shared object\n", workdir / "broken.so")
    no_create = fixture_module("shaper_no_create")
    basic = fixture_module("shaper_basic")
    result = run([SHAPERSCAN, missing, broken, no_create, basic])
    assert result.status == 0
    assert result.out == HEADER + basic_lines(basic)
    lines = result.err.splitlines(keepends=True)
    assert len(lines) == 5
    assert lines[0].startswith(f"Cannot load module {missing}: ")
    assert lines[1] == not_exported(missing)
    assert lines[2].startswith(f"Cannot load module {broken}: ")
    assert lines[3] == not_exported(broken)
    # Loads, but lacks an entry point: only the one message.
    assert lines[4] == not_exported(no_create)


def test_truncated_modules_are_reported_and_the_run_goes_on(workdir):
    basic = fixture_module("shaper_basic")
    copies = cut_copies(basic, workdir)
    result = run([SHAPERSCAN, *copies, basic])
    assert result.status == 0

    def failure(path):
        return f"Cannot load module {path}: file is truncated\n" + not_exported(path)

    out, err, reported = expected_for_cuts(copies, result.err, failure, basic_lines)
    assert result.out == HEADER + out + basic_lines(basic)
    assert result.err == err
    # Cut before the end of its segments, a module is never handed to the loader.
    assert failure(copies[0]) in err and reported >= len(copies) // 4


def test_names_that_the_module_library_completes(workdir):
    # A missing name is tried with ".so" added, and a libtool archive names its library: the
    # file checked is the one that would be loaded.
    basic = fixture_module("shaper_basic")
    place(basic, workdir / "whole.so")
    place(basic.read_bytes()[:3000], workdir / "cut.so")
    archive = workdir / "basic.la"
    archive.write_text(f"dlname='{basic.name}'\nlibdir='{basic.parent}'\ninstalled=yes\n")
    result = run([SHAPERSCAN, workdir / "whole", workdir / "cut", archive])
    assert result.status == 0
    assert result.out == HEADER + basic_lines(workdir / "whole") + basic_lines(archive)
    assert result.err == (f"Cannot load module {workdir}/cut: file is truncated\n" +
                          not_exported(workdir / "cut"))


def test_every_module_failing_still_exits_zero(workdir):
    result = run([SHAPERSCAN, workdir / "nothing.so", fixture_module("shaper_no_create")])
    assert result.status == 0
    assert result.out == HEADER


@pytest.mark.parametrize("arguments", [
    ["--version"],
    ["--version", "some-module.so"],
    ["--version", "--no-such-option"],
])
def test_version(arguments):
    result = run([SHAPERSCAN] + arguments)
    assert result.status == 0
    assert result.out == "shaperscan (pango) 1.18.3\nmodule interface version: 1.6.0\n"
    assert result.err == ""


@pytest.mark.parametrize("option", ["--help", "-h", "-?", "--help-all"])
def test_help_goes_to_standard_output(option):
    result = run([SHAPERSCAN, option, "module.so"])
    assert result.status == 0
    assert result.out.startswith("Usage:\n")
    assert "--version" in result.out
    assert result.err == ""


@pytest.mark.parametrize("arguments", [["--no-such-option"], ["-z", "module.so"]])
def test_option_error_ends_the_run_before_the_header(arguments):
    result = run([SHAPERSCAN] + arguments)
    assert result.status == 1
    assert result.out == ""
    assert re.fullmatch(r"Parse option error: .+\n", result.err)
    assert arguments[0] in result.err


def lib_layout(root):
    """Module directory that the library derives from PANGO_LIBDIR=root when no key is set."""
    return root / "pango" / "1.6.0" / "modules"


def test_directory_mode_default_path():
    result = run([SHAPERSCAN])
    assert result.status == 0
    match = re.fullmatch(re.escape(HEADER) + r"# ModulesPath = (.*)\n#\n", result.out)
    assert match, result.out
    assert match.group(1).endswith("/pango/1.6.0/modules")


def test_directory_mode_takes_only_names_ending_in_so(workdir):
    modules = lib_layout(workdir)
    basic = fixture_module("shaper_basic")
    for name in ("a.so", ".so", "a.so.0", "a.so.1", "a.SO", "b.sox"):
        place(basic, modules / name)
    place(fixture_module("shaper_no_create"), modules / "c.so")
    result = run([SHAPERSCAN], env={"PANGO_LIBDIR": str(workdir)})
    assert result.status == 0
    expected = HEADER + f"# ModulesPath = {modules}\n#\n"
    for name in os.listdir(modules):
        if name == "a.so":
            expected += basic_lines(modules / "a.so")
    assert result.out == expected
    assert result.err == not_exported(modules / "c.so")


@pytest.mark.parametrize("first_form", ["{m}", "{m}/"])
def test_directory_named_twice_is_scanned_twice(workdir, first_form):
    modules = lib_layout(workdir)
    place(fixture_module("shaper_basic"), modules / "a.so")
    # The library appends its layout to PANGO_LIBDIR, so "M:root" becomes "M:root/layout".
    first = first_form.format(m=modules)
    search_path = f"{first}:{modules}"
    result = run([SHAPERSCAN], env={"PANGO_LIBDIR": f"{first}:{workdir}"})
    assert result.status == 0
    assert result.out == (HEADER + f"# ModulesPath = {search_path}\n#\n" +
                          basic_lines(modules / "a.so") * 2)


def test_directory_that_cannot_be_opened_is_skipped_silently(workdir):
    result = run([SHAPERSCAN], env={"PANGO_LIBDIR": str(workdir / "absent")})
    assert result.status == 0
    assert result.out == HEADER + f"# ModulesPath = {lib_layout(workdir / 'absent')}\n#\n"
    assert result.err == ""
