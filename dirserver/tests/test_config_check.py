# SPDX-License-Identifier: MIT
"""slapi-config-check run on configuration files that name the test plug-ins."""
import os
import pathlib
import subprocess

import pytest

# Set by CTest; conftest.py stops the run with their names when any is missing.
PROGRAM = os.environ.get("SLAPI_CONFIG_CHECK", "")
PLUGINS = pathlib.Path(os.environ.get("SLAPI_TEST_PLUGIN_DIR", ""))
SAMPLE_PLUGIN = os.environ.get("SLAPI_SAMPLE_PLUGIN", "")
SAMPLE_CONF = pathlib.Path(__file__).resolve().parent.parent / "sample" / "plugins.conf"
A = PLUGINS / "prepost-a.so"
B = PLUGINS / "prepost-b.so"
EXTOP = PLUGINS / "extop.so"
MISSING = ('"plugin <plugin_type> <lib_path> <init_function> [<arguments>]"')


def run(*args, stdin=None, cwd=None):
    env = dict(os.environ, LC_ALL="C")
    return subprocess.run([PROGRAM, *args], input=stdin, capture_output=True, text=True,
                          env=env, cwd=cwd, timeout=60)


def write(tmp_path, text, name="server.conf"):
    path = tmp_path / name
    path.write_text(text)
    return path


def test_good_lines_are_written_back(tmp_path):
    conf = write(tmp_path, f"""# comment
database main
suffix "dc=example,dc=org"

plugin preoperation {A} prepost_init 0 401
   # indented comment
PLUGIN PostOperation {B} prepost_init "two words" 501
plugin extendedop {EXTOP} extop_init
""")
    result = run(str(conf))
    assert result.returncode == 0, result.stderr
    assert result.stdout == (f"{{0}} preoperation {A} prepost_init 0 401\n"
                             f"{{0}} PostOperation {B} prepost_init two words 501\n"
                             f"{{0}} extendedop {EXTOP} extop_init\n")
    assert result.stderr == ("plugin_pblock_new: Registered plugin id-a 1.0 [vardel tests] "
                             "(trace plug-in a)\n")


def test_failed_lines_are_reported_with_file_and_line(tmp_path):
    conf = write(tmp_path, f"""plugin preoperation {A}
plugin sideways {A} prepost_init
plugin preoperation {tmp_path}/none.so prepost_init
plugin preoperation {PLUGINS}/noinit.so noinit_init
plugin preoperation {PLUGINS}/failinit.so failinit_init
plugin postoperation {B} prepost_init 0 501
plugin preoperation {A} "open quote
""")
    result = run(str(conf))
    assert result.returncode == 1
    assert result.stdout == f"{{0}} postoperation {B} prepost_init 0 501\n"
    lines = result.stderr.splitlines()
    assert lines[0] == f"{conf}: line 1: missing arguments in {MISSING} line"
    assert lines[1] == f'{conf}: line 2: invalid plugin type "sideways".'
    assert lines[2].startswith(f"failed to load plugin {tmp_path}/none.so: ")
    assert lines[3].startswith(f"failed to find symbol noinit_init in plugin {PLUGINS}/noinit.so: ")
    assert lines[4] == f"{conf}: line 7: unterminated quote"
    assert len(lines) == 5


def test_extended_operations_listed(tmp_path):
    conf = write(tmp_path, f"""plugin extendedop {EXTOP} extop_init
plugin extendedop {EXTOP} extop_init own.1
plugin preoperation {B} prepost_init
""")
    result = run("-e", str(conf))
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines()[3:] == [
        "extended operation 1.3.6.1.4.1.32473.1.1",
        "extended operation 1.3.6.1.4.1.32473.1.2",
        "extended operation own.1",
    ]


def test_standard_input():
    result = run("-", stdin=f"plugin object {B} prepost_init x\n")
    assert result.returncode == 0, result.stderr
    assert result.stdout == f"{{0}} object {B} prepost_init x\n"


TRY_HELP = f"Try `{PROGRAM} --help' for more information.\n"


@pytest.mark.parametrize("args,message", [
    ([], "missing file operand"),
    (["-x", "f"], "invalid option -- 'x'"),
    (["--extended", "--bogus", "f"], "unrecognized option '--bogus'"),
    (["a", "b"], "extra operand `b'"),
])
def test_usage_errors(args, message):
    result = run(*args)
    assert result.returncode == 2
    assert result.stderr == f"{PROGRAM}: {message}\n" + TRY_HELP
    assert result.stdout == ""


def test_file_that_cannot_be_opened():
    result = run("/nonexistent/server.conf")
    assert result.returncode == 1
    assert result.stderr == (f"{PROGRAM}: cannot open `/nonexistent/server.conf': "
                             "No such file or directory\n")
    assert result.stdout == ""


def test_long_option_and_end_of_options(tmp_path):
    conf = write(tmp_path, f"plugin extendedop {EXTOP} extop_init\n", name="-e")
    result = run("--extended-operations", "--", "-e", cwd=tmp_path)
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == [
        f"{{0}} extendedop {EXTOP} extop_init",
        "extended operation 1.3.6.1.4.1.32473.1.1",
        "extended operation 1.3.6.1.4.1.32473.1.2",
    ]
    assert conf.exists()


@pytest.mark.parametrize("option, first_line", [
    ("--help", f"Usage: {PROGRAM} [OPTION]... FILE"),
    ("--version", "slapi-config-check (Ostrel vardel) 6.9"),
])
def test_help_and_version(option, first_line):
    # Either ends the run at once, whatever follows.
    result = run(option, "/nonexistent/server.conf")
    assert result.returncode == 0
    assert result.stdout.splitlines()[0] == first_line
    assert result.stderr == ""


def test_write_error_fails_the_run():
    if not os.path.exists("/dev/full"):
        pytest.skip("no /dev/full on this machine")
    with open("/dev/full", "w") as full:
        completed = subprocess.run([PROGRAM, "-"], input=f"plugin object {B} prepost_init\n",
                                   stdout=full, stderr=subprocess.PIPE, text=True,
                                   env=dict(os.environ, LC_ALL="C"), timeout=60)
    assert completed.returncode == 1
    assert completed.stderr == f"{PROGRAM}: write error: No space left on device\n"


def test_sample_configuration(tmp_path):
    # The sample names the plug-in built into the current folder.
    (tmp_path / "sample-plugin.so").symlink_to(SAMPLE_PLUGIN)
    result = run("-e", str(SAMPLE_CONF), cwd=tmp_path)
    assert result.returncode == 1
    path = "./sample-plugin.so"
    assert result.stdout == (
        f'{{0}} preoperation {path} sample_bind_note_init audit log level 2\n'
        f'{{0}} extendedop {path} sample_echo_init\n'
        'extended operation 1.3.6.1.4.1.32473.7.1\n'
        'extended operation 1.3.6.1.4.1.32473.7.2\n')
    lines = result.stderr.splitlines()
    assert lines[:2] == [
        "plugin_pblock_new: Registered plugin bind-note 1.0 [vardel] (notes every bind before it runs)",
        "plugin_pblock_new: Registered plugin echo 1.0 [vardel] (answers two extended operations)",
    ]
    assert lines[2].startswith(f"failed to find symbol sample_missing_init in plugin {path}: ")


@pytest.mark.parametrize("plugin, init", [(B, "prepost_init"),
                                          (SAMPLE_PLUGIN, "sample_bind_note_init")],
                         ids=["test-plugin", "sample-plugin"])
def test_truncated_plugins_are_reported_and_reading_goes_on(tmp_path, plugin, init):
    whole = run("-", stdin=f"plugin preoperation {plugin} {init}\n")
    assert whole.returncode == 0, whole.stderr
    data = pathlib.Path(plugin).read_bytes()
    cuts = []
    for percent in range(5, 100, 5):
        cut = tmp_path / f"cut{percent}.so"
        cut.write_bytes(data[:len(data) * percent // 100])
        cuts.append(cut)
    conf = write(tmp_path, "".join(f"plugin preoperation {cut} {init}\n" for cut in cuts) +
                 f"plugin preoperation {plugin} {init}\n")
    result = run(str(conf))
    assert result.returncode == 1
    out = err = ""
    for cut in cuts:
        failure = f"failed to load plugin {cut}: file is truncated\n"
        if failure in result.stderr:
            err += failure
        else:
            out += whole.stdout.replace(str(plugin), str(cut))
            err += whole.stderr
    assert result.stdout == out + whole.stdout
    assert result.stderr == err + whole.stderr
    # Cut before the end of its segments, a plug-in is never handed to the loader.
    assert err.startswith(f"failed to load plugin {cuts[0]}: file is truncated\n")
    assert err.count("file is truncated") >= len(cuts) // 4


def test_files_that_are_no_plug_ins(tmp_path):
    # Each would make the dynamic loader fail, block (a FIFO) or worse: none reaches it.
    os.mkfifo(tmp_path / "fifo.so")
    (tmp_path / "dir.so").mkdir()
    (tmp_path / "empty.so").write_bytes(b"")
    (tmp_path / "text.so").write_text("not a plug-in\n")
    reasons = {"fifo.so": "not a regular file", "dir.so": "not a regular file",
               "empty.so": "file is truncated", "text.so": "not an ELF file"}
    conf = write(tmp_path, "".join(f"plugin object {tmp_path / name} prepost_init\n"
                                   for name in reasons))
    result = run(str(conf))
    assert result.returncode == 1
    assert result.stdout == ""
    assert result.stderr == "".join(f"failed to load plugin {tmp_path / name}: {reason}\n"
                                    for name, reason in reasons.items())
