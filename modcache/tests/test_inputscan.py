# SPDX-License-Identifier: MIT
"""inputscan: the input-method modules file, its messages and exit status."""

import os
import re

import pytest

from scan_helpers import (INPUTSCAN, REAL_IM_DIR, cut_copies, expected_for_cuts,
                          fixture_module, place, real_module, run, run_fixtures)


def header(program=INPUTSCAN):
    return ("# GTK+ Input Method Modules file\n# Automatically generated file, do not edit\n"
            f"# Created by {program} from gtk+-2.12.3\n#\n")


def contexts_entry(path_field):
    # Newline and quote escaped, the backslashes left as they are.
    return (f'"{path_field}" \n'
            '"fixture-one" "Fixture \\"One\\"\\nsecond line" "vardel-fixture"'
            ' "C:\\locale\\dir" "en:fr" \n'
            '"fixture-two" "Two" "" "" "*" \n'
            "\n")


def empty_entry(path_field):
    return f'"{path_field}" \n\n'


def not_exported_prefix(path):
    return f"{path} does not export GTK+ IM module API: "


def test_module_mode_prints_each_module_and_its_contexts():
    result, (contexts, empty, unset) = run_fixtures(INPUTSCAN, "im_contexts", "im_empty",
                                                    "im_unset")
    assert result.status == 0
    assert result.err == ""
    assert result.out == (header() + contexts_entry(contexts) + empty_entry(empty) +
                          # Unset texts print as empty fields; an unset entry prints nothing.
                          f'"{unset}" \n"fixture-unset" "" "" "" "" \n\n')


def test_failures_set_the_status_and_the_rest_is_still_queried(workdir):
    missing = workdir / "missing.so"
    no_exit = fixture_module("im_no_exit")
    empty = fixture_module("im_empty")
    result = run([INPUTSCAN, missing, empty, no_exit])
    assert result.status == 1
    assert result.out == header() + empty_entry(empty)
    lines = result.err.splitlines(keepends=True)
    assert len(lines) == 3
    load_error = lines[0][len(f"Cannot load module {missing}: "):]
    assert lines[0].startswith(f"Cannot load module {missing}: ") and load_error.strip()
    assert lines[1] == not_exported_prefix(missing) + load_error
    assert lines[2].startswith(not_exported_prefix(no_exit))
    assert "im_module_exit" in lines[2]


@pytest.mark.parametrize("source", ["fixture", "real"])
def test_truncated_modules_set_the_status_and_the_run_goes_on(workdir, source):
    module = fixture_module("im_contexts") if source == "fixture" else real_module(REAL_IM_DIR)
    if module is None:
        pytest.skip(f"no input-method module in {REAL_IM_DIR}")
    whole = run([INPUTSCAN, module]).out[len(header()):]
    copies = cut_copies(module, workdir)
    result = run([INPUTSCAN, *copies, module])
    assert result.status == 1

    def failure(path):
        return (f"Cannot load module {path}: file is truncated\n" +
                not_exported_prefix(path) + "file is truncated\n")

    def success(path):
        return whole.replace(f'"{module}" ', f'"{path}" ', 1)

    out, err, reported = expected_for_cuts(copies, result.err, failure, success)
    assert result.out == header() + out + whole
    assert result.err == err
    assert failure(copies[0]) in err and reported >= len(copies) // 4


@pytest.mark.parametrize("fixture, named, not_named", [
    ("im_no_exit", "im_module_exit", ["im_module_init", "im_module_create"]),
    # Lacks all but the list: the lookups stop at the first one after it.
    ("im_list_only", "im_module_init", ["im_module_exit", "im_module_create"]),
])
def test_lookups_stop_at_the_first_missing_entry_point(fixture, named, not_named):
    module = fixture_module(fixture)
    result = run([INPUTSCAN, module])
    assert result.status == 1
    assert result.out == header()
    assert result.err.startswith(not_exported_prefix(module))
    assert result.err.count("\n") == 1
    assert named in result.err
    for name in not_named:
        assert name not in result.err


def test_relative_names_and_the_invocation_name(workdir):
    place(fixture_module("im_empty"), workdir / "mods" / "a.so")
    program = place(INPUTSCAN, workdir / "bin" / "inputscan")
    os.chmod(program, 0o755)
    result = run(["bin/inputscan", "mods/a.so"], cwd=workdir)
    assert result.status == 0
    assert result.out == header("bin/inputscan") + empty_entry(f"{workdir}/mods/a.so")


def test_path_with_newline_and_quote_is_escaped(workdir):
    module = place(fixture_module("im_contexts"), workdir / 'odd "dir"\nback\\slash' / "a.so")
    result = run([INPUTSCAN, module])
    assert result.status == 0
    assert result.out == header() + contexts_entry(
        f'{workdir}/odd \\"dir\\"\\nback\\slash/a.so')


def split_search_path(text):
    return [part for part in text.split(":") if part]


def directory_run(workdir, gtk_path):
    """Runs directory mode with the toolkit's module path limited to the test's folders."""
    (workdir / "home").mkdir(exist_ok=True)
    (workdir / "prefix").mkdir(exist_ok=True)
    result = run([INPUTSCAN], home=workdir / "home",
                 env={"GTK_PATH": gtk_path, "GTK_EXE_PREFIX": str(workdir / "prefix")})
    match = re.match(re.escape(header()) + r"# ModulesPath = (.*)\n#\n", result.out)
    assert match, result.out
    module_path = match.group(1)
    for directory in split_search_path(module_path):
        assert directory.startswith(str(workdir)), module_path
    return result, module_path, result.out[match.end():]


def test_directory_mode_scans_each_directory_text_once(workdir):
    base = workdir / "gtk"
    modules = base / "immodules"
    place(fixture_module("im_contexts"), modules / "a.so")
    for name in ("a.so.1", "a.SO", "b.sox"):
        place(fixture_module("im_no_exit"), modules / name)
    # Named twice, and once more in another form of the same directory.
    result, module_path, entries = directory_run(workdir, f"{base}:{base}:{base}/.")
    assert result.status == 0
    assert result.err == ""
    directories = split_search_path(module_path)
    assert directories.count(str(modules)) == 2
    assert f"{base}/./immodules" in directories
    assert entries == contexts_entry(modules / "a.so") + contexts_entry(
        f"{base}/./immodules/a.so")


def test_directory_mode_queries_an_entry_named_so(workdir):
    modules = workdir / "gtk" / "immodules"
    place(fixture_module("im_empty"), modules / "a.so")
    place(b"not a module", modules / ".so")
    result, _, entries = directory_run(workdir, str(workdir / "gtk"))
    assert result.status == 1
    assert entries == empty_entry(modules / "a.so")
    lines = result.err.splitlines()
    assert len(lines) == 2
    assert lines[0].startswith(f"Cannot load module {modules}/.so: ")
    assert lines[1].startswith(not_exported_prefix(f"{modules}/.so"))


def test_directory_mode_with_nothing_to_scan(workdir):
    result, _, entries = directory_run(workdir, str(workdir / "absent"))
    assert result.status == 0
    assert entries == ""
    assert result.err == ""
