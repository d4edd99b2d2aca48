#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Proves the Debian packages in a directory: unpacks every .deb into one temporary root
with dpkg-deb -x and shows, from that root alone, that the programs run, that Python
imports the module and mypy sees its stub, that PHP loads each extension through its
ini file, that the pkg-config file builds a plug-in and a host program against the
static libraries, and that every manual page renders.

    check_deb.py DEB_DIRECTORY"""
import glob
import os
import pathlib
import re
import subprocess
import sys
import tempfile

PACKAGES = ("vardel-tools", "python3-vardel-elf", "php8.2-vardel-ncurses",
            "php8.2-vardel-mysqli", "vardel-slapi-dev")

HOST_PROGRAM = r"""
/* Loads the plug-in named on the command line through the registry and prints the
   configuration value written back for it. */
#include <plugin.h>
#include <stdio.h>

int main(int argc, char **argv) {
    if (argc != 2)
        return 2;
    Backend be;
    host_backend_init(&be, "host");
    char *words[] = {"plugin", "preoperation", argv[1], "sample_bind_note_init", "audit", NULL};
    int rc = slapi_int_read_config(&be, "host.conf", 1, 5, words);
    BerVarray values = NULL;
    slapi_int_plugin_unparse(&be, &values);
    for (BerValue *v = values; v && v->bv_val; v++)
        printf("%s\n", v->bv_val);
    ber_bvarray_free(values);
    host_backend_release(&be);
    return rc;
}
"""

TYPED_USE = """import elf
path: str = elf.getRPATH("/bin/true")
"""


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok   {name}")
        else:
            self.failed += 1
            print(f"FAIL {name}")
            if detail:
                print("     " + detail.strip().replace("\n", "\n     "))


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                          timeout=120, **kwargs)


def one(pattern):
    found = glob.glob(pattern)
    return pathlib.Path(found[0]) if len(found) == 1 else None


def check_programs(checks, root, work):
    result = run([root / "usr/bin/shaperscan", "--version"])
    checks.check("shaperscan --version", result.returncode == 0 and "shaperscan" in result.stdout,
                 result.stderr)
    # The other two take no options: they are shown modules of this machine's toolkits.
    loaders = one("/usr/lib/*/gdk-pixbuf-2.0/2.10.0/loaders")
    result = run([root / "usr/bin/imagescan"], env=dict(os.environ, GDK_PIXBUF_MODULEDIR=str(loaders)))
    checks.check("imagescan lists the machine's image loaders",
                 result.returncode == 0 and '"bmp" ' in result.stdout, result.stderr)
    im_ipa = one("/usr/lib/*/gtk-2.0/2.10.0/immodules/im-ipa.so")
    result = run([root / "usr/bin/inputscan", im_ipa])
    checks.check("inputscan describes an input method",
                 result.returncode == 0 and '"ipa" "IPA"' in result.stdout, result.stderr)
    result = run([root / "usr/bin/slapi-config-check", "--help"])
    checks.check("slapi-config-check --help", result.returncode == 0 and "Usage" in result.stdout,
                 result.stderr)

    test = root / "usr/lib/vardel/bin/test"
    statuses = [run([test, *args]).returncode
                for args in (["99999999999999999999", "-gt", "1"], ["a", "=", "b"], ["a", "b", "c"])]
    checks.check("test answers through its status", statuses == [0, 1, 2], str(statuses))

    install = root / "usr/lib/vardel/bin/install"
    target = work / "installed" / "os-release"
    result = run([install, "-D", "-m", "640", "/etc/os-release", target])
    checks.check("install copies with a mode",
                 result.returncode == 0 and target.read_bytes() == pathlib.Path(
                     "/etc/os-release").read_bytes() and (target.stat().st_mode & 0o7777) == 0o640,
                 result.stderr)
    checks.check("test and install stay off the default PATH",
                 not (root / "usr/bin/test").exists() and not (root / "usr/bin/install").exists())


def check_python(checks, root, work):
    site = root / "usr/lib/python3/dist-packages"
    env = dict(os.environ, PYTHONPATH=str(site), PYTHONDONTWRITEBYTECODE="1")
    result = run(["/usr/bin/python3", "-c", "import elf; print(elf.__file__); print(elf.ET_EXEC)"],
                 env=env)
    lines = result.stdout.split()
    checks.check("import elf from the unpacked site directory",
                 result.returncode == 0 and len(lines) == 2 and lines[0].startswith(str(site))
                 and lines[1] == "2", result.stderr)

    searched = run(["/usr/bin/python3", "-c", "import sys; print(*sys.path, sep='\\n')"]).stdout
    checks.check("the site directory is one Debian's python3 searches",
                 f"/{site.relative_to(root)}" in searched.splitlines(), searched)

    source = work / "typed_use.py"
    source.write_text(TYPED_USE)
    result = run(["/usr/bin/python3", "-m", "mypy", "--no-incremental", "--cache-dir",
                  str(work / "mypy-cache"), str(source)], env=env, cwd=work)
    # getRPATH may return None: only a checker that read the stub can say so.
    checks.check("mypy reads the stub",
                 result.returncode == 1 and "Incompatible types in assignment" in result.stdout
                 and "str | None" in result.stdout.replace("Optional[str]", "str | None"),
                 result.stdout + result.stderr)


def php_loads(root, work, ini_names):
    """The extensions PHP reports loaded with only these ini files enabled, the Debian way:
    links in a conf.d directory to the files in mods-available."""
    conf = pathlib.Path(tempfile.mkdtemp(dir=work, prefix="conf.d-"))
    for name in ini_names:
        (conf / f"20-{name}").symlink_to(root / "etc/php/8.2/mods-available" / name)
    extension_dir = one(str(root / "usr/lib/php/*"))
    env = dict(os.environ, PHP_INI_SCAN_DIR=str(conf))
    # -c names a file that does not exist: no php.ini of this machine takes part.
    result = run(["php", "-c", str(conf / "no-php-ini"), "-d", f"extension_dir={extension_dir}",
                  "-r", 'echo implode(",", array_filter(["ncurses", "mysqli"], "extension_loaded"));'],
                 env=env)
    return result


def check_php(checks, root, work):
    extension_dir = run(["php-config8.2", "--extension-dir"]).stdout.strip()
    checks.check("the extensions lie in php-config's extension directory",
                 all((root / extension_dir.lstrip("/") / name).is_file()
                     for name in ("ncurses.so", "mysqli.so")), extension_dir)
    for ini, extension in (("ncurses.ini", "ncurses"), ("mysqli.ini", "mysqli")):
        result = php_loads(root, work, [ini])
        checks.check(f"php loads {extension} through {ini}",
                     result.returncode == 0 and result.stdout == extension, result.stdout + result.stderr)
    result = php_loads(root, work, ["ncurses.ini", "mysqli.ini"])
    checks.check("php loads both extensions together",
                 result.returncode == 0 and result.stdout == "ncurses,mysqli", result.stdout + result.stderr)
    result = php_loads(root, work, [])
    checks.check("php loads neither without the ini files",
                 result.returncode == 0 and result.stdout == "", result.stdout + result.stderr)


def check_maintainer_scripts(checks, debs, work):
    for package, module in (("php8.2-vardel-ncurses", "ncurses"), ("php8.2-vardel-mysqli", "mysqli")):
        control = work / f"control-{package}"
        run(["dpkg-deb", "-e", debs[package], control])
        postinst = (control / "postinst").read_text() if (control / "postinst").exists() else ""
        checks.check(f"{package} enables {module} on installation",
                     "enmod" in postinst and module in postinst, postinst)
    conflicts = run(["dpkg-deb", "-f", debs["php8.2-vardel-mysqli"], "Conflicts"]).stdout
    checks.check("the mysqli package conflicts with Debian's own",
                 "php8.2-mysql" in re.split(r"[,\s]+", conflicts), conflicts)


def check_slapi(checks, root, work):
    pc_dir = one(str(root / "usr/lib/*/pkgconfig"))
    env = dict(os.environ, PKG_CONFIG_PATH=str(pc_dir), PKG_CONFIG_LIBDIR=str(pc_dir))
    cflags = run(["pkg-config", "--cflags", "vardel-slapi"], env=env)
    libs = run(["pkg-config", "--libs", "vardel-slapi"], env=env)
    checks.check("pkg-config knows vardel-slapi", cflags.returncode == 0 and libs.returncode == 0
                 and str(root) in cflags.stdout, cflags.stderr + libs.stderr)
    if cflags.returncode or libs.returncode:
        return

    examples = root / "usr/share/doc/vardel-slapi-dev/examples"
    sample = examples / "sample-plugin.c"
    if not sample.exists() and (examples / "sample-plugin.c.gz").exists():
        sample = work / "sample-plugin.c"
        sample.write_bytes(run(["zcat", examples / "sample-plugin.c.gz"]).stdout.encode())
    plugin = work / "sample-plugin.so"
    result = run(["cc", "-shared", "-fPIC", "-Wall", "-o", plugin, sample, *cflags.stdout.split()])
    checks.check("the sample plug-in builds with --cflags", result.returncode == 0, result.stderr)

    host_source = work / "host.c"
    host_source.write_text(HOST_PROGRAM)
    host = work / "host"
    result = run(["cc", "-Wall", "-o", host, host_source, *cflags.stdout.split(),
                  *libs.stdout.split()])
    checks.check("a host program links the static libraries with --libs", result.returncode == 0,
                 result.stderr)
    if result.returncode or not plugin.exists():
        return
    result = run([host, plugin])
    checks.check("the host program loads the plug-in",
                 result.returncode == 0
                 and result.stdout == f"{{0}} preoperation {plugin} sample_bind_note_init audit\n",
                 result.stdout + result.stderr)


def check_manual_pages(checks, root):
    pages = sorted(p for p in root.rglob("*") if re.search(r"/man/man[1-9]/[^/]+\.[1-9](\.gz)?$", str(p)))
    checks.check("the packages hold manual pages",
                 any(p.name.startswith("test.1") for p in pages), str(pages))
    for page in pages:
        result = run(["man", "-l", "-P", "cat", page], env=dict(os.environ, MANWIDTH="80"))
        checks.check(f"man renders {page.relative_to(root)}",
                     result.returncode == 0 and len(result.stdout.splitlines()) > 10
                     and "warning" not in result.stderr, result.stderr)
    tools = root / "usr/lib/vardel/bin"
    found = run(["man", "-w", "test"], env=dict(os.environ, PATH=f"{tools}:/usr/bin:/bin"))
    checks.check("man finds our test page with its directory first on PATH",
                 found.stdout.strip().startswith(str(root / "usr/lib/vardel")), found.stdout + found.stderr)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    directory = pathlib.Path(sys.argv[1])
    debs = {}
    for package in PACKAGES:
        deb = one(str(directory / f"{package}_*.deb"))
        if deb is None:
            print(f"check-deb: no single {package}_*.deb in {directory}", file=sys.stderr)
            return 1
        debs[package] = deb

    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="check-deb-") as temporary:
        work = pathlib.Path(temporary)
        root = work / "root"
        for deb in debs.values():
            result = run(["dpkg-deb", "-x", deb, root])
            checks.check(f"unpack {deb.name}", result.returncode == 0, result.stderr)
        check_programs(checks, root, work)
        check_python(checks, root, work)
        check_php(checks, root, work)
        check_maintainer_scripts(checks, debs, work)
        check_slapi(checks, root, work)
        check_manual_pages(checks, root)
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
