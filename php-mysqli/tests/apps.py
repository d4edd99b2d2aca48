# SPDX-License-Identifier: MIT
"""Real PHP applications from Debian's packages, unpacked (never installed, so
that nothing pulls in another MySQL extension), run with only our extension."""

import glob
import os
import shutil
import subprocess
import tempfile


def unpack(package, into, also=()):
    """Fetches a package file (and those of also) with apt-get download and
    unpacks them all under one root in into."""
    os.makedirs(into, exist_ok=True)
    packages = [package, *also]

    def download():
        return subprocess.run(["apt-get", "download", *packages], cwd=into, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=300)

    done = download()
    if done.returncode != 0:
        # A machine whose package lists are missing or old learns the current ones once.
        subprocess.run(["apt-get", "update"], stdin=subprocess.DEVNULL, capture_output=True, timeout=300)
        done = download()
    root = os.path.join(into, "root")
    for name in packages:
        files = glob.glob(os.path.join(into, f"{name}_*.deb"))
        if done.returncode != 0 or not files:
            raise RuntimeError(f"apt-get download {name} failed:\n{done.stderr}")
        subprocess.run(["dpkg-deb", "-x", files[0], root], check=True, timeout=120)
    return root


class Cache:
    """Unpacked packages kept for the whole run in one temporary directory."""

    def __init__(self):
        self.base = tempfile.mkdtemp(prefix="vardel-mysqli-apps-")
        self.roots = {}

    def root(self, package, also=()):
        """The root holding package, and with it the packages it needs (also)."""
        if package not in self.roots:
            self.roots[package] = unpack(package, os.path.join(self.base, package), also)
        return self.roots[package]

    def close(self):
        shutil.rmtree(self.base, ignore_errors=True)
