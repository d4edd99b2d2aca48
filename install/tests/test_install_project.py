# SPDX-License-Identifier: MIT
"""A small project installed into a DESTDIR by Makefile rules written the way
generated build systems write them, with our install as $(INSTALL)."""
import os
import shutil
import stat
import subprocess

import pytest

from install_helpers import INSTALL, base_env

MAKEFILE = """\
prefix = /usr/local
bindir = $(prefix)/bin
datadir = $(prefix)/share
docdir = $(datadir)/doc/demo
sysconfdir = /etc
INSTALL = install
INSTALL_PROGRAM = $(INSTALL)
INSTALL_DATA = $(INSTALL) -c -m 644
INSTALL_SCRIPT = $(INSTALL) -c
mkinstalldirs = $(INSTALL) -d -m 755

install: install-exec install-data

install-exec:
\t$(mkinstalldirs) '$(DESTDIR)$(bindir)'
\t$(INSTALL_PROGRAM) demo '$(DESTDIR)$(bindir)/demo'
\t$(INSTALL_SCRIPT) demo-helper '$(DESTDIR)$(bindir)'

install-data:
\t$(mkinstalldirs) '$(DESTDIR)$(docdir)' '$(DESTDIR)$(datadir)/demo/icons'
\t$(INSTALL_DATA) README NEWS '$(DESTDIR)$(docdir)'
\t$(INSTALL_DATA) icons/a.png icons/b.png '$(DESTDIR)$(datadir)/demo/icons/'
\t$(INSTALL) -D -p -m 644 demo.conf '$(DESTDIR)$(sysconfdir)/demo/demo.conf'
\t$(INSTALL) -m 644 -p -t '$(DESTDIR)$(datadir)/demo' data/one.txt data/two.txt
\t$(INSTALL) -d '$(DESTDIR)/var/lib/demo'
"""

EXPECTED = {
    "etc": (stat.S_IFDIR, 0o755),
    "etc/demo": (stat.S_IFDIR, 0o755),
    "etc/demo/demo.conf": (stat.S_IFREG, 0o644),
    "usr": (stat.S_IFDIR, 0o755),
    "usr/local": (stat.S_IFDIR, 0o755),
    "usr/local/bin": (stat.S_IFDIR, 0o755),
    "usr/local/bin/demo": (stat.S_IFREG, 0o755),
    "usr/local/bin/demo-helper": (stat.S_IFREG, 0o755),
    "usr/local/share": (stat.S_IFDIR, 0o755),
    "usr/local/share/doc": (stat.S_IFDIR, 0o755),
    "usr/local/share/doc/demo": (stat.S_IFDIR, 0o755),
    "usr/local/share/doc/demo/README": (stat.S_IFREG, 0o644),
    "usr/local/share/doc/demo/NEWS": (stat.S_IFREG, 0o644),
    "usr/local/share/demo": (stat.S_IFDIR, 0o755),
    "usr/local/share/demo/icons": (stat.S_IFDIR, 0o755),
    "usr/local/share/demo/icons/a.png": (stat.S_IFREG, 0o644),
    "usr/local/share/demo/icons/b.png": (stat.S_IFREG, 0o644),
    "usr/local/share/demo/one.txt": (stat.S_IFREG, 0o644),
    "usr/local/share/demo/two.txt": (stat.S_IFREG, 0o644),
    "var": (stat.S_IFDIR, 0o755),
    "var/lib": (stat.S_IFDIR, 0o755),
    "var/lib/demo": (stat.S_IFDIR, 0o755),
}

SOURCES = {
    "demo": (b"\x7fELF pretend program\n", 0o755),
    "demo-helper": (b"#!/bin/sh\necho helper\n", 0o644),
    "README": (b"read me\n", 0o600),
    "NEWS": (b"news\n", 0o664),
    "icons/a.png": (os.urandom(3000), 0o644),
    "icons/b.png": (b"", 0o644),
    "demo.conf": (b"setting = 1\n", 0o600),
    "data/one.txt": (b"1\n", 0o644),
    "data/two.txt": (b"2\n" * 5000, 0o644),
}


def tree(root):
    found = {}
    for directory, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(directory, name)
            st = os.lstat(path)
            found[os.path.relpath(path, root)] = (stat.S_IFMT(st.st_mode), st.st_mode & 0o7777)
    return found


@pytest.mark.skipif(shutil.which("make") is None, reason="make is not installed")
def test_makefile_installs_into_destdir(tmp_path):
    project = tmp_path / "project"
    for name, (data, mode) in SOURCES.items():
        path = project / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        path.chmod(mode)
    (project / "Makefile").write_text(MAKEFILE)
    os.utime(project / "demo.conf", ns=(1_500_000_000_000_000_000, 1_500_000_000_000_000_000))
    destdir = tmp_path / "stage"

    for attempt in range(2):  # a second run replaces everything in place
        p = subprocess.run(["make", "-s", "install", f"DESTDIR={destdir}", f"INSTALL={INSTALL}"],
                           cwd=project, env=base_env(), capture_output=True, text=True,
                           timeout=120)
        assert (p.returncode, p.stderr) == (0, ""), (attempt, p.stdout)
        assert tree(destdir) == EXPECTED
    copies = {"usr/local/bin/demo": "demo", "usr/local/bin/demo-helper": "demo-helper",
              "usr/local/share/doc/demo/README": "README", "usr/local/share/doc/demo/NEWS": "NEWS",
              "usr/local/share/demo/icons/a.png": "icons/a.png",
              "usr/local/share/demo/icons/b.png": "icons/b.png",
              "etc/demo/demo.conf": "demo.conf", "usr/local/share/demo/one.txt": "data/one.txt",
              "usr/local/share/demo/two.txt": "data/two.txt"}
    for installed, source in copies.items():
        assert (destdir / installed).read_bytes() == SOURCES[source][0], installed
    assert os.stat(destdir / "etc/demo/demo.conf").st_mtime_ns == 1_500_000_000_000_000_000
