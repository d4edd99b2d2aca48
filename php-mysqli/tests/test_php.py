# SPDX-License-Identifier: MIT
"""Runs the PHP test scripts through the php CLI with only our extension loaded."""

import os
import subprocess

import pytest

import fake_replica
import mysqld

HERE = os.path.dirname(os.path.abspath(__file__))
PHP_TIMEOUT = 120


def php_env():
    env = dict(os.environ)
    env["LC_ALL"] = "C"
    return env


def run_php(script, extension, servers, options=(), settings=None):
    env = php_env()
    env.update(servers.environment())
    env.update(settings or {})
    command = [os.environ["MYSQLI_PHP"], "-n", "-d", f"extension={extension}", "-d", "display_errors=stderr",
               "-d", "error_reporting=-1"]
    for option in options:
        command += ["-d", option]
    command.append(os.path.join(HERE, script))
    done = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=PHP_TIMEOUT)
    report = f"{done.stdout}\n{done.stderr}"
    assert done.returncode == 0, report
    assert "not ok" not in done.stdout, report
    assert "checks: 0," not in done.stdout, report
    assert done.stderr == "", report


@pytest.mark.parametrize("script", ["report.php", "driver.php", "link.php", "replication.php", "link_interface.php", "result_interface.php",
                                    "stmt_interface.php", "safety.php", "reentry.php", "charset.php",
                                    "class_interface.php", "stmt_results.php", "wide_numbers.php", "persistent.php",
                                    "async.php"])
def test_script(script, servers):
    run_php(script, os.environ["MYSQLI_EXTENSION"], servers)


def test_reporting_hooks(servers):
    run_php("hooks.php", os.environ["MYSQLI_TEST_EXTENSION"], servers)


def test_only_our_extension_is_loaded(servers):
    probe = ("echo (new ReflectionExtension('mysqli'))->getVersion(), ' ', "
             "(new ReflectionClass('mysqli_driver'))->getExtensionName(), ' ', "
             "var_export(function_exists('mysqli_rpl_probe'), true), PHP_EOL;")
    done = subprocess.run([os.environ["MYSQLI_PHP"], "-n", "-d", f"extension={os.environ['MYSQLI_EXTENSION']}", "-r", probe],
                          env=php_env(), capture_output=True, text=True, timeout=PHP_TIMEOUT)
    assert done.returncode == 0, done.stderr
    assert done.stdout.split() == [os.environ["MYSQLI_VERSION"], "mysqli", "true"], done.stdout


def test_round_robin_over_two_replicas():
    with mysqld.Servers(replica=True, replicas=2) as two:
        run_php("round_robin.php", os.environ["MYSQLI_EXTENSION"], two)


def test_replicas_are_held_to_the_masters_tls():
    with mysqld.Servers(replica=True, replicas=3, replica_tls=["server", "elsewhere", None]) as three:
        run_php("replica_tls.php", os.environ["MYSQLI_EXTENSION"], three)


def test_probe_keeps_the_password_from_listed_hosts():
    """The hosts a probe connects to are what replicas registered about
    themselves; one that asks for the password in the clear must not get it."""
    s = mysqld.SETTINGS
    with mysqld.Servers(replica=False) as alone, fake_replica.ClearTextAsker() as asker:
        registration = fake_replica.register("127.0.0.1", alone.master.port, s["repl_user"],
                                             s["repl_password"], "127.0.0.1", asker.port, 99)
        try:
            run_php("probe_peer.php", os.environ["MYSQLI_EXTENSION"], alone)
        finally:
            registration.close()
    assert asker.received, "the probe did not reach the listed host"
    assert not any(s["password"].encode() in data for data in asker.received), asker.received


def _local_infile_files(directory):
    """A file inside the allowed folder, one outside, and a link inside to the outside one."""
    allowed = os.path.join(directory, "allowed")
    os.makedirs(allowed)
    for path in (os.path.join(allowed, "data.txt"), os.path.join(directory, "outside.txt")):
        with open(path, "w") as f:
            f.write("one line\n")
    os.symlink(os.path.join(directory, "outside.txt"), os.path.join(allowed, "escape.txt"))
    return allowed


# scenario of settings.php, the settings PHP starts with
SETTINGS_SCENARIOS = [
    ("defaults", lambda env, d: [f"mysqli.default_host={env['MYSQLI_TEST_HOST']}", f"mysqli.default_user={env['MYSQLI_TEST_USER']}",
                                 f"mysqli.default_pw={env['MYSQLI_TEST_PASSWORD']}", f"mysqli.default_port={env['MYSQLI_TEST_PORT']}"]),
    ("limits", lambda env, d: ["mysqli.max_persistent=1", "mysqli.max_links=3"]),
    ("no_persistent", lambda env, d: ["mysqli.allow_persistent=0"]),
    ("rollback", lambda env, d: ["mysqli.rollback_on_cached_plink=1"]),
    ("no_local_infile", lambda env, d: []),
    ("local_infile", lambda env, d: ["mysqli.allow_local_infile=1"]),
    ("local_infile_directory", lambda env, d: [f"mysqli.local_infile_directory={d}"]),
]


@pytest.mark.parametrize("scenario,options", SETTINGS_SCENARIOS, ids=[s[0] for s in SETTINGS_SCENARIOS])
def test_settings(scenario, options, servers, tmp_path):
    allowed = _local_infile_files(str(tmp_path))
    run_php("settings.php", os.environ["MYSQLI_EXTENSION"], servers, options(servers.environment(), allowed),
            {"MYSQLI_TEST_SCENARIO": scenario, "MYSQLI_TEST_INFILE_DIR": str(tmp_path)})


def test_persistent_link_across_requests(servers, tmp_path):
    """Two requests to one php -S process: the second gets the first one's
    connection back, with none of its session state and its transaction rolled back."""
    import json
    import shutil
    import urllib.request
    from test_apps import php_server

    env = servers.environment()
    shutil.copy(os.path.join(HERE, "persistent_request.php"), tmp_path / "index.php")
    shutil.copy(os.path.join(HERE, "session_state.php"), tmp_path / "session_state.php")
    (tmp_path / "settings.json").write_text(json.dumps({
        "host": env["MYSQLI_TEST_HOST"], "user": env["MYSQLI_TEST_USER"], "password": env["MYSQLI_TEST_PASSWORD"],
        "db": env["MYSQLI_TEST_DB"], "port": env["MYSQLI_TEST_PORT"]}))
    with php_server(str(tmp_path), str(tmp_path / "index.php")) as base:
        def step(name):
            with urllib.request.urlopen(f"{base}/?step={name}", timeout=60) as reply:
                return json.loads(reply.read())
        first = step("leave")
        second = step("look")
    assert first["stats"] == {"total": 2, "active_plinks": 1, "cached_plinks": 0}, first
    assert second["thread"] == first["thread"], (first, second)
    assert second == {"thread": first["thread"], "stats": {"total": 2, "active_plinks": 1, "cached_plinks": 0},
                      "secret": None, "lock_free": "1", "sql_mode_default": "1", "charset": "utf8mb4",
                      "scratch": 0, "rows": "0", "in_transaction": "0"}, second
