# SPDX-License-Identifier: MIT
"""The real libraries read what the generators wrote from this machine's real modules."""

import os
import re
import struct
import subprocess

import pytest

from scan_helpers import (IM_PROBE, IMAGESCAN, INPUTSCAN, PIXBUF_PROBE, REAL_IM_DIR,
                          REAL_LOADER_DIR, run)

XVFB = os.environ.get("XVFB", "")

# The probes are plain library users, and the real modules bring libraries of their own: what
# those keep at exit is not ours to judge (the fixture runs check our programs for leaks).
PROBE_ENV = {"ASAN_OPTIONS": "detect_leaks=0"}


def bmp_2x2():
    rows = b"".join(b"\x00\x00\xff\x00\xff\x00" + b"\x00\x00" for _ in range(2))
    info = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(rows), 0, 0, 54) + info + rows


def tga_2x2():
    return struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 24, 0) + b"\x10\x20\x30" * 4


IMAGES = {
    "a.pnm": b"P6\n3 2\n255\n" + bytes(range(18)),
    "a.xpm": (b'/* XPM */\nstatic char *a[] = {\n"2 3 2 1",\n"  c None",\n". c #ff0000",\n'
              b'"..",\n". ",\n" .",\n};\n'),
    "a.gif": (b"GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
              b"!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
              b"\x02\x02D\x01\x00;"),
    "a.bmp": bmp_2x2(),
    "a.tga": tga_2x2(),
}
SIZES = {"a.pnm": "3x2", "a.xpm": "2x3", "a.gif": "1x1", "a.bmp": "2x2",
         "a.tga": "2x2"}


def entry_paths(cache):
    """Module paths of a loader modules file: the first line of each entry."""
    paths = []
    at_entry_start = True
    for line in cache.splitlines():
        if line.startswith("#"):
            continue
        if at_entry_start and line:
            paths.append(line.strip('"'))
            at_entry_start = False
        elif not line:
            at_entry_start = True
    return paths


def test_image_library_loads_images_through_the_generated_file(workdir):
    real_loaders = sorted(str(p) for p in REAL_LOADER_DIR.glob("*.so"))
    assert real_loaders, f"no image loaders installed in {REAL_LOADER_DIR}"
    scan = run([IMAGESCAN], env={**PROBE_ENV, "GDK_PIXBUF_MODULEDIR": str(REAL_LOADER_DIR)})
    assert scan.status == 0
    assert scan.err == ""
    assert sorted(entry_paths(scan.out)) == real_loaders
    cache = workdir / "loaders.cache"
    cache.write_text(scan.out, encoding="latin-1")
    empty_cache = workdir / "empty.cache"
    empty_cache.write_text("# nothing\n")

    images = []
    for name, data in IMAGES.items():
        (workdir / name).write_bytes(data)
        images.append(workdir / name)

    loaded = run([PIXBUF_PROBE] + images, env={**PROBE_ENV, "GDK_PIXBUF_MODULE_FILE": str(cache)})
    assert loaded.status == 0, loaded.err
    for name, size in SIZES.items():
        assert f"loaded {workdir / name} {size}\n" in loaded.out, loaded.out

    # Without the generated file the same images are not recognised: it was that file that
    # brought the loaders in.
    control = run([PIXBUF_PROBE] + images,
                  env={**PROBE_ENV, "GDK_PIXBUF_MODULE_FILE": str(empty_cache)})
    for name in SIZES:
        assert f"failed {workdir / name}: " in control.out, control.out


@pytest.fixture
def display(tmp_path):
    """A private X server for the toolkit program; stopped at the end of the test."""
    assert XVFB, "Xvfb was not found when the tests were configured (scripts/deps installs it)"
    read_end, write_end = os.pipe()
    server = subprocess.Popen([XVFB, "-displayfd", str(write_end), "-nolisten", "tcp",
                               "-screen", "0", "640x480x24"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=open(tmp_path / "xvfb.log", "wb"))
    os.close(write_end)
    try:
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        assert number.strip(), (tmp_path / "xvfb.log").read_text(errors="replace")
        yield ":" + number.decode().strip()
    finally:
        server.terminate()
        server.wait(timeout=30)


def context_ids(cache):
    """Context ids of an input-method modules file: the first field of each context line."""
    ids = []
    in_module = False
    for line in cache.splitlines():
        if line.startswith("#"):
            continue
        if not line:
            in_module = False
        elif not in_module:
            in_module = True  # the module path line
        else:
            ids.append(re.match(r'"((?:[^"\\]|\\.)*)"', line).group(1))
    return ids


def test_toolkit_offers_the_input_methods_of_the_generated_file(workdir, display):
    real_modules = sorted(str(p) for p in REAL_IM_DIR.glob("*.so"))
    assert real_modules, f"no input-method modules installed in {REAL_IM_DIR}"
    home = workdir / "home"
    home.mkdir()
    scan = run([INPUTSCAN], home=home, env=PROBE_ENV)
    assert scan.status == 0, scan.err
    for module in real_modules:
        assert f'"{module}" \n' in scan.out
    ids = context_ids(scan.out)
    assert len(ids) >= len(real_modules)
    cache = workdir / "immodules.cache"
    cache.write_text(scan.out, encoding="latin-1")

    env = {**PROBE_ENV, "DISPLAY": display, "GTK_IM_MODULE_FILE": str(cache)}
    probe = run([IM_PROBE] + ids, env=env, home=home)
    assert probe.status == 0, probe.err
    offered = re.findall(r"^offers (\S+) ", probe.out, re.M)
    builtin = {"(none)", "gtk-im-context-simple", "gtk-im-context-none"}
    assert sorted(set(offered) - builtin) == sorted(ids)
    # Each id is made by its module, not by the toolkit's built-in fallback.
    created = dict(re.findall(r"^created (\S+) (\S+)$", probe.out, re.M))
    assert sorted(created) == sorted(ids)
    for context_id, type_name in created.items():
        assert type_name not in ("GtkIMContextSimple", "(none)"), (context_id, probe.out)

    # Without the generated file the toolkit knows only its built-in methods.
    empty_cache = workdir / "empty.cache"
    empty_cache.write_text("#\n")
    control = run([IM_PROBE, ids[0]], env={**env, "GTK_IM_MODULE_FILE": str(empty_cache)},
                  home=home)
    assert control.status == 0, control.err
    assert set(re.findall(r"^offers (\S+) ", control.out, re.M)) <= builtin
    assert f"created {ids[0]} GtkIMContextSimple\n" in control.out
