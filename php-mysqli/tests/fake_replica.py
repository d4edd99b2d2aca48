# SPDX-License-Identifier: MIT
"""A replica that is not one: it registers itself with a master under an
address of our choosing, and there it asks whoever connects for the password
in the clear. Speaks just enough of the client/server protocol for that."""

import hashlib
import socket
import struct
import threading

CLIENT_LONG_PASSWORD = 0x1
CLIENT_PROTOCOL_41 = 0x200
CLIENT_SECURE_CONNECTION = 0x8000
CLIENT_PLUGIN_AUTH = 0x80000
COM_REGISTER_SLAVE = 0x15


def _send(sock, seq, payload):
    sock.sendall(struct.pack("<I", len(payload))[:3] + bytes([seq & 0xFF]) + payload)


def _recv_exact(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise ConnectionError("connection closed")
        data += chunk
    return data


def _recv(sock):
    header = _recv_exact(sock, 4)
    length = header[0] | header[1] << 8 | header[2] << 16
    return header[3], _recv_exact(sock, length)


def _native_token(password, scramble):
    stage1 = hashlib.sha1(password.encode()).digest()
    stage2 = hashlib.sha1(stage1).digest()
    mix = hashlib.sha1(scramble + stage2).digest()
    return bytes(a ^ b for a, b in zip(stage1, mix))


def _lenstr(text):
    raw = text.encode()
    return bytes([len(raw)]) + raw


def _check_ok(payload, what):
    if not payload or payload[0] != 0:
        raise RuntimeError(f"{what} refused: {payload[3:]!r}" if payload[:1] == b"\xff" else f"{what}: {payload!r}")


def register(host, port, user, password, listed_host, listed_port, server_id):
    """Logs in to the master and registers a replica at listed_host:listed_port.
    The registration lasts as long as the returned socket stays open."""
    sock = socket.create_connection((host, port), timeout=10)
    seq, greeting = _recv(sock)
    version_end = greeting.index(b"\0", 1)
    pos = version_end + 1 + 4
    scramble = greeting[pos:pos + 8]
    pos += 8 + 1 + 2 + 1 + 2 + 2 + 1 + 10
    scramble += greeting[pos:pos + 12]
    caps = CLIENT_LONG_PASSWORD | CLIENT_PROTOCOL_41 | CLIENT_SECURE_CONNECTION | CLIENT_PLUGIN_AUTH
    token = _native_token(password, scramble)
    login = (struct.pack("<IIB", caps, 1 << 24, 33) + b"\0" * 23 + user.encode() + b"\0" +
             bytes([len(token)]) + token + b"mysql_native_password\0")
    _send(sock, seq + 1, login)
    seq, answer = _recv(sock)
    if answer[:1] == b"\xfe":
        plugin_end = answer.index(b"\0", 1)
        _send(sock, seq + 1, _native_token(password, answer[plugin_end + 1:plugin_end + 21]))
        seq, answer = _recv(sock)
    _check_ok(answer, "login")
    command = (bytes([COM_REGISTER_SLAVE]) + struct.pack("<I", server_id) + _lenstr(listed_host) +
               _lenstr("") + _lenstr("") + struct.pack("<HII", listed_port, 0, 0))
    _send(sock, 0, command)
    _check_ok(_recv(sock)[1], "registration")
    return sock


class ClearTextAsker:
    """Listens on a loopback port; greets every client like a server would and
    then asks it to switch to clear-text authentication. Keeps all it received."""

    def __init__(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.listener.settimeout(0.2)
        self.port = self.listener.getsockname()[1]
        self.received = []
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._serve, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.stopping.set()
        self.thread.join()
        self.listener.close()
        return False

    def _serve(self):
        while not self.stopping.is_set():
            try:
                client, _ = self.listener.accept()
            except socket.timeout:
                continue
            with client:
                client.settimeout(5)
                self._ask(client)

    def _ask(self, client):
        caps = CLIENT_LONG_PASSWORD | CLIENT_PROTOCOL_41 | CLIENT_SECURE_CONNECTION | CLIENT_PLUGIN_AUTH
        scramble = b"abcdefghijklmnopqrst"
        greeting = (b"\x0a" + b"5.5.5-10.11.0-fake\0" + struct.pack("<I", 7) + scramble[:8] + b"\0" +
                    struct.pack("<HBHH", caps & 0xFFFF, 33, 2, caps >> 16) + bytes([21]) + b"\0" * 10 +
                    scramble[8:] + b"\0" + b"mysql_native_password\0")
        try:
            _send(client, 0, greeting)
            seq, response = _recv(client)
            self.received.append(response)
            _send(client, seq + 1, b"\xfe" + b"mysql_clear_password\0")
            seq, response = _recv(client)
            self.received.append(response)
            _send(client, seq + 1, b"\x00\x00\x00\x02\x00\x00\x00")
        except (OSError, ConnectionError):
            pass
