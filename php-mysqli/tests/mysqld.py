# SPDX-License-Identifier: MIT
"""Private MariaDB servers for the mysqli tests and demo.

A master (binary log on) and, on request, a replica of it, both in one
temporary directory, on their own sockets and loopback ports. They are ended
by their own process ids, also when the caller fails.

Run as a program it starts the servers, runs a command with the MYSQLI_TEST_*
settings in its environment, stops the servers and exits with the command's
status:
    python3 mysqld.py [--replica] -- COMMAND [ARGUMENT...]
"""

import ctypes
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

# Credentials of the test servers only; they exist nowhere else.
SETTINGS = {
    "user": "vardel",
    "password": "vardel-test-pw",
    "database": "vardel_test",
    "repl_user": "vardel_repl",
    "repl_password": "vardel-repl-pw",
}

START_TIMEOUT = 90
STOP_TIMEOUT = 60


def _tool(variable, name, fallbacks):
    path = os.environ.get(variable) or shutil.which(name)
    if not path:
        for candidate in fallbacks:
            if os.access(candidate, os.X_OK):
                path = candidate
                break
    if not path:
        raise RuntimeError(f"{name} not found (set {variable})")
    return path


def _server_env():
    # The sanitizer runtime preloaded for php must not reach the servers.
    env = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS")}
    env["LC_ALL"] = "C"
    return env


def _end_with_parent():
    # Should the harness itself be killed, the servers go with it.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


def _free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _greets(path):
    """True when a server on the socket sends its handshake packet."""
    try:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
            s.settimeout(2)
            s.connect(path)
            data = s.recv(64)
    except OSError:
        return False
    # 3-byte length, sequence 0, then protocol version 10.
    return len(data) > 5 and data[3] == 0 and data[4] == 10


# A port found free can be taken by another run before the server binds it.
START_ATTEMPTS = 3


class Server:
    def __init__(self, base, name, server_id, init_sql, extra):
        self.name = name
        self.dir = os.path.join(base, name)
        self.datadir = os.path.join(self.dir, "data")
        self.socket = os.path.join(self.dir, "sock")
        self.port = _free_port()
        self.log = os.path.join(self.dir, "error.log")
        self.server_id = server_id
        self.init_sql = init_sql
        # Options after the common ones; a function of the server, as they may name its port.
        self.extra = extra
        self.process = None

    def run(self, mariadbd):
        """Starts the server and waits for it, on another port when its own was taken."""
        for attempt in range(START_ATTEMPTS):
            self.start(mariadbd)
            try:
                self.wait_ready()
                return
            except RuntimeError:
                taken = self.process.poll() is not None and "Address already in use" in self.log_tail()
                if attempt + 1 == START_ATTEMPTS or not taken:
                    raise
            os.remove(self.log)
            self.port = _free_port()

    def start(self, mariadbd):
        init_file = os.path.join(self.dir, "init.sql")
        with open(init_file, "w") as f:
            f.write(self.init_sql(self))
        args = [
            mariadbd, "--no-defaults", "--user=root",
            f"--datadir={self.datadir}", f"--socket={self.socket}", f"--port={self.port}",
            "--bind-address=127.0.0.1", f"--pid-file={os.path.join(self.dir, 'pid')}",
            f"--log-error={self.log}", f"--init-file={init_file}", f"--server-id={self.server_id}",
            "--skip-name-resolve", "--innodb-buffer-pool-size=16M", "--innodb-log-file-size=8M",
            "--performance-schema=OFF", f"--tmpdir={self.dir}",
        ] + self.extra(self)
        self.process = subprocess.Popen(args, env=_server_env(), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        preexec_fn=_end_with_parent)

    def wait_ready(self):
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"{self.name} server ended with status {self.process.returncode}:\n{self.log_tail()}")
            if _greets(self.socket):
                return
            time.sleep(0.1)
        raise RuntimeError(f"{self.name} server did not answer within {START_TIMEOUT}s:\n{self.log_tail()}")

    def stop(self):
        if self.process is None or self.process.poll() is not None:
            return
        os.kill(self.process.pid, signal.SIGTERM)
        try:
            self.process.wait(STOP_TIMEOUT)
        except subprocess.TimeoutExpired:
            os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait()

    def log_tail(self):
        try:
            with open(self.log, errors="replace") as f:
                return "".join(f.readlines()[-30:])
        except OSError:
            return "(no log)"


def _make_certificates(directory):
    """A private CA and a server certificate for 127.0.0.1 signed by it, a
    second CA that signed nothing, and a certificate of the first CA for
    another host, for the TLS tests."""
    os.makedirs(directory)
    paths = {name: os.path.join(directory, name) for name in
             ("ca.pem", "ca-key.pem", "server.pem", "server-key.pem", "server.csr", "ext.cnf", "other-ca.pem", "other-ca-key.pem",
              "elsewhere.pem", "elsewhere-key.pem", "elsewhere.csr", "elsewhere.cnf")}

    def openssl(*args):
        subprocess.run(["openssl", *args], check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, timeout=60)

    for ca, key, name in (("ca.pem", "ca-key.pem", "vardel test CA"), ("other-ca.pem", "other-ca-key.pem", "unrelated CA")):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", f"/CN={name}",
                "-keyout", paths[key], "-out", paths[ca])
    for name, extension, common_name, names in (("server", "ext", "127.0.0.1", "IP:127.0.0.1,DNS:localhost"),
                                                ("elsewhere", "elsewhere", "elsewhere.invalid", "DNS:elsewhere.invalid")):
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", f"/CN={common_name}", "-keyout", paths[f"{name}-key.pem"],
                "-out", paths[f"{name}.csr"])
        with open(paths[f"{extension}.cnf"], "w") as f:
            f.write(f"subjectAltName={names}\n")
        openssl("x509", "-req", "-in", paths[f"{name}.csr"], "-CA", paths["ca.pem"], "-CAkey", paths["ca-key.pem"],
                "-CAcreateserial", "-days", "2", "-extfile", paths[f"{extension}.cnf"], "-out", paths[f"{name}.pem"])
    return paths


def _tls_options(tls, certificate):
    """Server options offering TLS with the named certificate ("server" or
    "elsewhere"); none for None."""
    if certificate is None:
        return ["--skip-ssl"]
    return [f"--ssl-ca={tls['ca.pem']}", f"--ssl-cert={tls[certificate + '.pem']}",
            f"--ssl-key={tls[certificate + '-key.pem']}"]


def _users_sql(settings):
    lines = []
    for host in ("127.0.0.1", "localhost"):
        lines.append(f"CREATE USER '{settings['user']}'@'{host}' IDENTIFIED BY '{settings['password']}';")
        lines.append(f"GRANT ALL ON *.* TO '{settings['user']}'@'{host}';")
    return lines


def _master_sql(server):
    s = SETTINGS
    lines = ["SET sql_log_bin = 0;"] + _users_sql(s)
    lines.append(f"CREATE USER '{s['repl_user']}'@'127.0.0.1' IDENTIFIED BY '{s['repl_password']}';")
    lines.append(f"GRANT REPLICATION SLAVE ON *.* TO '{s['repl_user']}'@'127.0.0.1';")
    # The test database is logged, so that the replica has it too.
    lines.append("SET sql_log_bin = 1;")
    lines.append(f"CREATE DATABASE IF NOT EXISTS {s['database']};")
    return "\n".join(lines) + "\n"


def _replica_sql_for(master):
    def replica_sql(server):
        s = SETTINGS
        lines = _users_sql(s)
        lines.append(
            f"CHANGE MASTER TO MASTER_HOST='127.0.0.1', MASTER_PORT={master.port}, "
            f"MASTER_USER='{s['repl_user']}', MASTER_PASSWORD='{s['repl_password']}', "
            f"MASTER_LOG_FILE='master-bin.000001', MASTER_LOG_POS=4, MASTER_CONNECT_RETRY=1;")
        lines.append("START SLAVE;")
        return "\n".join(lines) + "\n"
    return replica_sql


class Servers:
    """A master and optionally its replicas (one, or as many as asked); use as a
    context manager. replica is the first of them. replica_tls names, for each
    replica, the certificate it offers TLS with ("server", "elsewhere"), or None
    for no TLS; without it replicas offer none."""

    def __init__(self, replica=True, replicas=1, replica_tls=None):
        self.want_replicas = replicas if replica else 0
        self.replica_tls = replica_tls or [None] * self.want_replicas
        self.replicas = []
        self.base = None
        self.master = None
        self.tls = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        mariadbd = _tool("MYSQLI_MARIADBD", "mariadbd", ["/usr/sbin/mariadbd"])
        install_db = _tool("MYSQLI_INSTALL_DB", "mariadb-install-db", ["/usr/bin/mariadb-install-db"])
        self.base = tempfile.mkdtemp(prefix="vardel-mysqli-")
        self.tls = _make_certificates(os.path.join(self.base, "tls"))
        tls = self.tls
        self.master = Server(self.base, "master", 1, _master_sql,
                             lambda server: ["--log-bin=master-bin", "--binlog-format=ROW"] + _tls_options(tls, "server"))
        os.makedirs(self.master.dir)
        # On a loaded machine the bootstrap server now and then fails to drop its own
        # temporary tables; a second try on a clean data directory settles it.
        for attempt in range(2):
            shutil.rmtree(self.master.datadir, ignore_errors=True)
            result = subprocess.run(
                [install_db, "--no-defaults", "--user=root", f"--datadir={self.master.datadir}",
                 "--auth-root-authentication-method=socket", "--skip-test-db", "--skip-name-resolve",
                 f"--tmpdir={self.master.dir}"],
                env=_server_env(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                timeout=START_TIMEOUT)
            if result.returncode == 0:
                break
        else:
            raise RuntimeError("mariadb-install-db failed:\n" + result.stdout.decode(errors="replace"))
        for n in range(self.want_replicas):
            # It reports "localhost": probing must still reach its port, not a local socket.
            tls_options = _tls_options(tls, self.replica_tls[n])
            replica = Server(self.base, "replica" if n == 0 else f"replica{n + 1}", n + 2,
                             _replica_sql_for(self.master),
                             lambda server, tls_options=tls_options: [
                                 "--report-host=localhost", f"--report-port={server.port}",
                                 "--relay-log=replica-relay", "--log-bin=replica-bin"] + tls_options)
            os.makedirs(replica.dir)
            shutil.copytree(self.master.datadir, replica.datadir, symlinks=True)
            self.replicas.append(replica)
        self.master.run(mariadbd)
        for replica in self.replicas:
            replica.run(mariadbd)

    @property
    def replica(self):
        return self.replicas[0] if self.replicas else None

    def close(self):
        for server in self.replicas + [self.master]:
            if server:
                server.stop()
        if self.base:
            shutil.rmtree(self.base, ignore_errors=True)
            self.base = None

    def environment(self):
        env = {
            "MYSQLI_TEST_HOST": "127.0.0.1",
            "MYSQLI_TEST_PORT": str(self.master.port),
            "MYSQLI_TEST_SOCKET": self.master.socket,
            "MYSQLI_TEST_USER": SETTINGS["user"],
            "MYSQLI_TEST_PASSWORD": SETTINGS["password"],
            "MYSQLI_TEST_DB": SETTINGS["database"],
            "MYSQLI_TEST_SSL_CA": self.tls["ca.pem"],
            "MYSQLI_TEST_SSL_OTHER_CA": self.tls["other-ca.pem"],
        }
        if self.replicas:
            env["MYSQLI_TEST_REPLICA_PORT"] = str(self.replica.port)
            env["MYSQLI_TEST_REPLICA_PORTS"] = ",".join(str(r.port) for r in self.replicas)
            env["MYSQLI_TEST_REPLICA_TLS"] = ",".join(kind or "none" for kind in self.replica_tls)
        return env


def main(argv):
    replica = False
    if argv and argv[0] == "--replica":
        replica = True
        argv = argv[1:]
    if not argv or argv[0] != "--" or len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    command = argv[1:]
    with Servers(replica=replica) as servers:
        env = dict(os.environ)
        env.update(servers.environment())
        return subprocess.run(command, env=env).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
