# SPDX-License-Identifier: MIT
"""Adminer, ADOdb, phpMyAdmin and Doctrine DBAL, real PHP applications and
libraries that use mysqli, on our extension."""

import contextlib
import glob
import hashlib
import html
import json
import os
import re
import socket
import subprocess
import time
import urllib.parse

import pytest

import adminer_client
import apps
import mysqld
import phpmyadmin_client

HERE = os.path.dirname(os.path.abspath(__file__))


@pytest.fixture(scope="module")
def packages():
    cache = apps.Cache()
    yield cache
    cache.close()


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


@contextlib.contextmanager
def php_server(document_root, script, options=()):
    """PHP's built-in web server on loopback with only our extension (and the
    settings of options), ended by its pid; script is the router, if any."""
    port = _free_port()
    env = {k: v for k, v in os.environ.items() if not k.startswith("MYSQLI_TEST_")}
    env["LC_ALL"] = "C"
    command = [os.environ["MYSQLI_PHP"], "-n", "-d", f"extension={os.environ['MYSQLI_EXTENSION']}",
               "-d", "display_errors=1", "-d", "error_reporting=E_ALL & ~E_DEPRECATED",
               "-d", "session.save_path=" + os.path.dirname(document_root),
               # Adminer keeps its login lock-out and keys in the temporary directory:
               # a private one, so that no other run's failed logins count here.
               "-d", "sys_temp_dir=" + os.path.dirname(document_root),
               "-d", "upload_tmp_dir=" + os.path.dirname(document_root),
               *[word for option in options for word in ("-d", option)],
               "-S", f"127.0.0.1:{port}", "-t", document_root, *([script] if script else [])]
    process = subprocess.Popen(command, env=env, cwd=document_root, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 30
        while True:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                if process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("php -S did not start")
                time.sleep(0.1)
        yield f"http://127.0.0.1:{port}"
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def test_adminer(packages, servers):
    root = packages.root("adminer")
    docroot = os.path.join(root, "usr", "share", "adminer", "adminer")
    s = mysqld.SETTINGS
    server = f"127.0.0.1:{servers.master.port}"
    with php_server(docroot, os.path.join(docroot, "index.php")) as base:
        browser = adminer_client.Adminer(base)
        browser.request({})
        where = {"server": server, "username": s["user"], "db": s["database"]}

        # A wrong password is refused with the server's message, and never shown back.
        page = browser.request({}, {"auth[driver]": "server", "auth[server]": server,
                                    "auth[username]": s["user"], "auth[password]": "wrong-pw-x",
                                    "auth[db]": s["database"]})
        assert "Access denied" in page
        assert "wrong-pw-x" not in page

        page = browser.request({}, {"auth[driver]": "server", "auth[server]": server,
                                    "auth[username]": s["user"], "auth[password]": s["password"],
                                    "auth[db]": s["database"]})
        assert "Logout" in page, adminer_client.text_of(page)[:2000]
        overview = adminer_client.text_of(browser.request({"server": server, "username": s["user"]}))
        assert "through PHP extension MySQLi" in overview and "10." in overview, overview[:2000]

        page = browser.post(dict(where, sql=""), {"query": "CREATE TABLE fruit (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(30), price DECIMAL(5,2))"})
        assert "Query executed OK" in adminer_client.text_of(page), adminer_client.text_of(page)[:2000]

        for name, price in (("apple", "1.25"), ("pear", "2.50"), ("o'range", "3.00")):
            page = browser.post(dict(where, edit="fruit"), {"fields[name]": name, "fields[price]": price, "save": "Save"})
            assert "Item" in adminer_client.text_of(page) and "inserted" in adminer_client.text_of(page), adminer_client.text_of(page)[:2000]

        page = browser.post(dict(where, edit="fruit", **{"where[id]": "2"}), {"fields[name]": "quince", "fields[price]": "4.75", "save": "Save"})
        assert "Item has been updated" in adminer_client.text_of(page), adminer_client.text_of(page)[:2000]

        page = browser.post(dict(where, sql=""), {"query": "SELECT name, price FROM fruit ORDER BY id"})
        assert adminer_client.cells(page) == ["apple", "1.25", "quince", "4.75", "o'range", "3.00"], page[-4000:]

        page = browser.request(dict(where, select="fruit"))
        assert "quince" in adminer_client.cells(page), page[-4000:]

        # Pages that read metadata, stream rows (the export) or list server state.
        for view, marker in ((dict(where, table="fruit"), "price decimal(5,2) NULL"),
                             (dict(where, dump="fruit"), "DROP+CREATE"),
                             (dict(where, processlist=""), "SHOW FULL PROCESSLIST"),
                             (dict(where, variables=""), "max_connections"),
                             ({"server": server, "username": s["user"], "privileges": ""}, s["repl_user"])):
            text = adminer_client.text_of(browser.request(view))
            assert marker in text, (view, text[:2000])
        exported = browser.post(dict(where, dump="fruit"), {"output": "text", "format": "sql", "db_style": "",
                                                             "table_style": "DROP+CREATE", "data_style": "INSERT",
                                                             "tables[]": "fruit", "data[]": "fruit"})
        assert "INSERT INTO `fruit`" in exported and "o\\'range" in exported, exported[:3000]
        assert browser.problems == [], browser.problems


def test_adodb(packages, servers):
    root = packages.root("libphp-adodb")
    env = dict(os.environ)
    env.update(servers.environment())
    env["ADODB_DIR"] = os.path.join(root, "usr", "share", "php", "adodb")
    env["LC_ALL"] = "C"
    done = subprocess.run([os.environ["MYSQLI_PHP"], "-n", "-d", f"extension={os.environ['MYSQLI_EXTENSION']}",
                           "-d", "display_errors=stderr", "-d", "error_reporting=E_ALL & ~E_DEPRECATED",
                           os.path.join(HERE, "adodb.php")],
                          env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
    report = f"{done.stdout}\n{done.stderr}"
    assert done.returncode == 0, report
    assert "not ok" not in done.stdout, report


# The PHP libraries phpMyAdmin and Doctrine DBAL need, and the PHP extensions
# php8.2-cli lacks (only their .so files are loaded), from Debian's packages.
PHPMYADMIN_PACKAGES = (
    "php-composer-ca-bundle", "php-fig-http-message-util", "php-getallheaders", "php-google-recaptcha",
    "php-mariadb-mysql-kbs", "php-nikic-fast-route", "php-phpmyadmin-motranslator", "php-phpmyadmin-shapefile",
    "php-phpmyadmin-sql-parser", "php-psr-cache", "php-psr-container", "php-psr-http-factory", "php-psr-http-message",
    "php-psr-log", "php-slim-psr7", "php-symfony-cache", "php-symfony-cache-contracts", "php-symfony-config",
    "php-symfony-dependency-injection", "php-symfony-deprecation-contracts", "php-symfony-expression-language",
    "php-symfony-filesystem", "php-symfony-polyfill-php80", "php-symfony-service-contracts", "php-symfony-var-exporter",
    "php-twig", "php-twig-i18n-extension", "php-webmozart-assert", "php8.2-mbstring", "php8.2-xml")
DOCTRINE_PACKAGES = ("php-doctrine-cache", "php-doctrine-deprecations", "php-doctrine-event-manager", "php-psr-cache",
                     "php-psr-log")


def _extension_options(root, unpacked, installed=("ctype", "iconv", "tokenizer")):
    """-d settings loading the unpacked extensions by path and the installed ones by name."""
    found = glob.glob(os.path.join(root, "usr", "lib", "php", "*", ""))
    options = [f"extension={os.path.join(found[0], name)}.so" for name in unpacked] if found else []
    return options + [f"extension={name}" for name in installed] + [f"include_path=.:{os.path.join(root, 'usr', 'share', 'php')}"]


def test_phpmyadmin(packages, servers):
    root = packages.root("phpmyadmin", PHPMYADMIN_PACKAGES)
    app = os.path.join(root, "usr", "share", "phpmyadmin")
    work = os.path.join(os.path.dirname(root), "work")
    os.makedirs(os.path.join(work, "tmp"), exist_ok=True)
    # Its configuration and temporary files in the test's own folder, not under /etc and /var.
    vendor = os.path.join(app, "libraries", "vendor_config.php")
    with open(vendor) as f:
        text = f.read()
    text = text.replace("'/etc/phpmyadmin/config.inc.php'", repr(os.path.join(work, "config.inc.php")))
    text = text.replace("'/var/lib/phpmyadmin/tmp/'", repr(os.path.join(work, "tmp", "")))
    with open(vendor, "w") as f:
        f.write(text)
    with open(os.path.join(work, "config.inc.php"), "w") as f:
        f.write("<?php\n"
                f"$cfg['blowfish_secret'] = {os.urandom(16).hex()!r};\n"
                "$cfg['Servers'][1]['auth_type'] = 'cookie';\n"
                "$cfg['Servers'][1]['host'] = '127.0.0.1';\n"
                f"$cfg['Servers'][1]['port'] = '{servers.master.port}';\n"
                "$cfg['Servers'][1]['AllowNoPassword'] = false;\n"
                f"$cfg['TempDir'] = {os.path.join(work, 'tmp')!r};\n"
                "$cfg['VersionCheck'] = false;\n"
                "$cfg['SendErrorReports'] = 'never';\n")
    s = mysqld.SETTINGS
    options = _extension_options(root, ("mbstring", "xml", "dom"))
    with php_server(app, None, options) as base:
        browser = phpmyadmin_client.PhpMyAdmin(base)
        page = browser.login(s["user"], "wrong-pw-x")
        assert "Cannot log in to the MySQL server" in page and "wrong-pw-x" not in page, phpmyadmin_client.text_of(page)[:2000]
        page = browser.login(s["user"], s["password"])
        assert "Log out" in page, phpmyadmin_client.text_of(page)[:2000]
        overview = phpmyadmin_client.text_of(page)
        assert "PHP extension: mysqli" in overview and "MariaDB" in overview, overview[:3000]

        for db in ("pma_test", "pma_copy"):
            made = browser.ajax("/server/databases/create", {"new_db": db, "db_collation": "utf8mb4_general_ci"})
            assert made["success"], made
        table = {"db": "pma_test", "table": "fruit", "orig_num_fields": "3", "num_fields": "3", "do_save_data": "1",
                 "tbl_storage_engine": "InnoDB", "tbl_collation": "utf8mb4_general_ci", "partition_count": "0",
                 "subpartition_count": "0", "indexes": "[]", "unique_indexes": "[]", "fulltext_indexes": "[]",
                 "spatial_indexes": "[]",
                 # What the page's script sends for a primary key on the first column.
                 "primary_indexes": json.dumps([{"Key_name": "PRIMARY", "Index_choice": "PRIMARY", "Index_type": "",
                                                 "Key_block_size": "", "Parser": "", "Index_comment": "",
                                                 "columns": [{"col_index": "0", "size": ""}]}])}
        for i, (name, kind, length, extra) in enumerate((("id", "INT", "", "AUTO_INCREMENT"), ("name", "VARCHAR", "30", ""),
                                                         ("price", "DECIMAL", "5,2", ""))):
            table.update({f"field_name[{i}]": name, f"field_type[{i}]": kind, f"field_length[{i}]": length,
                          f"field_default_type[{i}]": "NONE", f"field_default_value[{i}]": "", f"field_collation[{i}]": "",
                          f"field_attribute[{i}]": "", f"field_extra[{i}]": extra, f"field_comments[{i}]": "",
                          f"field_virtuality[{i}]": ""})
        made = browser.ajax("/table/create", table)
        assert made["success"], made

        # Rows through the insert form, one edited through the browse page's edit link.
        field = lambda column: f"fields[multi_edit][0][{hashlib.md5(column.encode()).hexdigest()}]"
        for name, price in (("apple", "1.25"), ("pear", "2.50"), ("o'range", "3.00")):
            form = browser.request("index.php?route=/table/change&db=pma_test&table=fruit&server=1")
            page = browser.submit(form, "insertForm", {field("name"): name, field("price"): price})
            assert "1 row inserted" in phpmyadmin_client.text_of(page), phpmyadmin_client.text_of(page)[:2000]
        browse = browser.request("index.php?route=/sql&db=pma_test&table=fruit&pos=0&server=1")
        assert all(name in browse for name in ("apple", "pear", "o&#039;range")), phpmyadmin_client.text_of(browse)[:3000]
        edits = [html.unescape(post) for post in re.findall(r'data-post="([^"]*table/change[^"]*)"', browse)
                 if "%60id%60+%3D+2" in post and "default_action=update" in post]
        assert edits, browse[-3000:]
        form = browser.request("index.php", urllib.parse.parse_qsl(edits[0]) + [("token", browser.token), ("server", "1")])
        page = browser.submit(form, "insertForm", {field("name"): "quince", field("price"): "4.75"})
        assert "1 row affected" in phpmyadmin_client.text_of(page), phpmyadmin_client.text_of(page)[:2000]

        ran = browser.ajax("/import", {"db": "pma_test", "sql_query": "SELECT CONCAT(name, '=', price) AS pair FROM fruit ORDER BY id"})
        assert ran["success"] and all(pair in ran["message"] for pair in ("apple=1.25", "quince=4.75", "o&#039;range=3.00")), ran

        form = browser.request("index.php?route=/table/export&db=pma_test&table=fruit&server=1")
        dump = browser.submit(form, "dump", {"sql_structure_or_data": "structure_and_data", "sql_create_table": "something",
                                             "sql_type": "INSERT", "sql_insert_syntax": "both", "sql_max_query_size": "50000",
                                             "sql_backquotes": "something", "sql_compatibility": "NONE",
                                             "sql_auto_increment": "something"})
        assert "CREATE TABLE `fruit`" in dump and "(2, 'quince', 4.75)" in dump and "'o\\'range'" in dump, dump[:3000]
        form = browser.request("index.php?route=/database/import&db=pma_copy&server=1")
        page = browser.submit(form, "import_file_form", {"format": "sql"}, files={"import_file": ("fruit.sql", dump.encode())})
        assert "Import has been successfully finished" in page, phpmyadmin_client.text_of(page)[:2000]
        ran = browser.ajax("/import", {"db": "pma_copy", "sql_query": "SELECT GROUP_CONCAT(name ORDER BY id) AS names FROM fruit"})
        assert "apple,quince,o&#039;range" in ran["message"], ran

        status = phpmyadmin_client.text_of(browser.request("index.php?route=/server/status&server=1"))
        assert "This MySQL server has been running for" in status, status[:2000]
        accounts = phpmyadmin_client.text_of(browser.request("index.php?route=/server/privileges&server=1"))
        assert "User accounts overview" in accounts and s["repl_user"] in accounts, accounts[:2000]
        assert browser.problems == [], browser.problems


@pytest.mark.parametrize("strict", ["0", "1"], ids=["warnings", "exceptions"])
def test_doctrine_dbal(packages, servers, strict):
    root = packages.root("php-doctrine-dbal", DOCTRINE_PACKAGES)
    env = dict(os.environ)
    env.update(servers.environment())
    env["LC_ALL"] = "C"
    env["MYSQLI_TEST_STRICT"] = strict
    options = [word for option in _extension_options(root, (), ()) for word in ("-d", option)]
    done = subprocess.run([os.environ["MYSQLI_PHP"], "-n", "-d", f"extension={os.environ['MYSQLI_EXTENSION']}", *options,
                           "-d", "display_errors=stderr", "-d", "error_reporting=E_ALL & ~E_DEPRECATED",
                           os.path.join(HERE, "doctrine.php")],
                          env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
    report = f"{done.stdout}\n{done.stderr}"
    assert done.returncode == 0, report
    assert "not ok" not in done.stdout and done.stderr == "", report
