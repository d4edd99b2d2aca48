# SPDX-License-Identifier: MIT
"""The checks that need no server, as .phpt files run by PHP's own run-tests.php."""

import os
import re
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
RUN_TESTS = "/usr/lib/php/20220829/build/run-tests.php"


def test_phpt_files():
    php = os.environ["MYSQLI_PHP"]
    extension = os.environ["MYSQLI_EXTENSION"]
    env = {k: v for k, v in os.environ.items() if not k.startswith("TEST_")}
    env["TEST_PHP_EXECUTABLE"] = php
    env["NO_INTERACTION"] = "1"
    env["LC_ALL"] = "C"
    done = subprocess.run([php, "-n", RUN_TESTS, "-n", "-q", "--show-diff", "-d", f"extension={extension}",
                           os.path.join(HERE, "phpt")],
                          env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=300)
    report = done.stdout + done.stderr
    counts = {name: int(number) for name, number in re.findall(r"Tests (passed|failed|skipped)\s*:\s*(\d+)", report)}
    assert counts.get("failed", 0) == 0, report
    # A run where everything was skipped proves nothing.
    assert counts.get("passed", 0) > 0, report
    assert done.returncode == 0, report
