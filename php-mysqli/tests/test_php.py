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


def run_php(script, extension, servers):
    env = php_env()
    env.update(servers.environment())
    command = [os.environ["MYSQLI_PHP"], "-n", "-d", f"extension={extension}", "-d", "display_errors=stderr",
               "-d", "error_reporting=-1", os.path.join(HERE, script)]
    done = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=PHP_TIMEOUT)
    report = f"{done.stdout}\n{done.stderr}"
    assert done.returncode == 0, report
    assert "not ok" not in done.stdout, report
    assert "checks: 0," not in done.stdout, report
    assert done.stderr == "", report


@pytest.mark.parametrize("script", ["report.php", "driver.php", "link.php", "replication.php", "link_interface.php", "result_interface.php",
                                    "stmt_interface.php", "safety.php", "reentry.php",
                                    "charset.php"])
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
