#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Our mysqli against a C program over Connector/C doing the same work, on a
private server: each task runs in both, in turn, for a number of repetitions
(the one going first alternates), the clients pinned to one core and the server
kept off it; each program warms up before its measured run. Prints, per task,
both times (fastest and median), the ratio of the fastest runs and the median
ratio of the runs made side by side, against the goal.

    mysqli_bench.py PHP EXTENSION BASELINE [REPETITIONS [TASK...]]"""

import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
import mysqld  # noqa: E402

ROWS = 200000
# task, count, goal, what is measured
TASKS = [
    ("select1_tcp", 20000, 1.05, "SELECT 1 round trips over TCP (query, fetch, free)"),
    ("select1_socket", 20000, 1.05, "SELECT 1 round trips over the socket"),
    ("fetch_assoc", 1, 1.10, f"{ROWS} rows x 5 columns: query, fetch_assoc each, free"),
    ("fetch_all", 1, 1.30, f"{ROWS} rows x 5 columns: query, fetch_all(MYSQLI_ASSOC), free"),
    ("unbuffered", 1, 1.10, f"{ROWS} rows x 5 columns streamed: query, fetch_row each, free"),
    ("insert", 20000, 1.05, "prepared INSERT, 20000 executes in one transaction"),
    ("pk_bind_result", 20000, 1.05, "prepared primary-key SELECT, bind_result and fetch"),
    ("pk_get_result", 20000, 1.05, "prepared primary-key SELECT, get_result and fetch_row"),
    ("escape_utf8mb4", 100000, 1.05, "real_escape_string of 100000 strings, utf8mb4"),
    ("escape_gbk", 100000, 1.05, "real_escape_string of 100000 strings, gbk"),
]


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    php, extension, baseline = argv[:3]
    repetitions = int(argv[3]) if len(argv) > 3 else 5
    chosen = [task for task in TASKS if len(argv) <= 4 or task[0] in argv[4:]]
    cpus = sorted(os.sched_getaffinity(0))
    core = cpus[-1]
    with mysqld.Servers(replica=False) as servers:
        env = servers.environment()
        others = set(cpus) - {core} or {core}
        os.sched_setaffinity(servers.master.process.pid, others)
        php_command = [php, "-n", "-d", f"extension={extension}", "-d", "memory_limit=-1"]
        connection = [env["MYSQLI_TEST_HOST"], env["MYSQLI_TEST_PORT"], env["MYSQLI_TEST_SOCKET"], env["MYSQLI_TEST_USER"],
                      env["MYSQLI_TEST_PASSWORD"], env["MYSQLI_TEST_DB"]]
        made = subprocess.run(php_command + [os.path.join(HERE, "bench.php"), "setup"] + connection + [str(ROWS)],
                              capture_output=True, text=True, timeout=600)
        if made.returncode != 0:
            print("setting up the tables failed:", made.stdout, made.stderr, file=sys.stderr)
            return 1
        contenders = [("mysqli", php_command + [os.path.join(HERE, "bench.php")]), ("Connector/C", [baseline])]
        missed = 0
        print(f"clients on core {core}; {repetitions} repetitions each, alternating; times per run")
        for task, count, goal, what in chosen:
            runs = {name: [] for name, _ in contenders}
            for r in range(repetitions):
                order = contenders if r % 2 == 0 else contenders[::-1]
                for name, command in order:
                    done = subprocess.run(["taskset", "-c", str(core)] + command + [task] + connection + [str(count)],
                                          capture_output=True, text=True, timeout=600)
                    if done.returncode != 0:
                        print(f"{task}: {name} failed: {done.stdout}{done.stderr}", file=sys.stderr)
                        return 1
                    runs[name].append(float(done.stdout.split()[-1]))
            ours, base = runs["mysqli"], runs["Connector/C"]
            ratio_min = min(ours) / min(base)
            # Each repetition's two runs follow each other: the median of their
            # ratios is the least moved by a slow phase of the shared machine.
            ratio_paired = statistics.median(o / b for o, b in zip(ours, base))
            verdict = "met" if ratio_paired <= goal else "met by min only" if ratio_min <= goal else "MISSED"
            missed += verdict == "MISSED"
            print(f"{task}: {what}\n    mysqli {min(ours) * 1000:.1f}/{statistics.median(ours) * 1000:.1f} ms, "
                  f"Connector/C {min(base) * 1000:.1f}/{statistics.median(base) * 1000:.1f} ms (min/median); "
                  f"ratio {ratio_min:.3f} of the minima, {ratio_paired:.3f} the median of the pairs; goal <= {goal:.2f}: "
                  f"{verdict}", flush=True)
        print(f"{len(chosen) - missed} of {len(chosen)} goals met")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
