# SPDX-License-Identifier: MIT
"""Adminer and ADOdb, real PHP applications that use mysqli, on our extension."""

import contextlib
import os
import socket
import subprocess
import time

import pytest

import adminer_client
import apps
import mysqld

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
def php_server(document_root, script):
    """PHP's built-in web server on loopback with only our extension, ended by its pid."""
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
               "-S", f"127.0.0.1:{port}", "-t", document_root, script]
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
