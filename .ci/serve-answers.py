#!/usr/bin/env python3
"""Starts quillmark serve on a free loopback port, sends it a fixed list of requests and keeps each
answer in a file of its own, for two builds' answers to be compared byte for byte.

    serve-answers.py ANSWERS_FOLDER COMMAND...

COMMAND is the server with its arguments (wine and the program included), run in the current
folder; its arguments end with "--port 0". Each answer is kept as its status line, its headers
and its body. The server's start time, which its pages and its event stream name their versions
by, is written START, and its port PORT, so that two runs' answers are the same bytes. The
server is stopped at the end whatever happened, and every wait is bounded.

Standard library only.
"""

import os
import re
import signal
import socket
import subprocess
import sys
import threading
import time

# Far longer than a server's start takes, wine's own start included.
START_SECONDS = 120.0
ANSWER_SECONDS = 30.0
STOP_SECONDS = 30.0

# The requests, named: what a browser and a reader of the event stream send, and what the tests
# of the server send that no browser would. %(here)s is 127.0.0.1:PORT.
REQUESTS = [
    ("index", "GET / HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("index-head", "HEAD / HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("localhost", "GET / HTTP/1.1\r\nHost: localhost:%(port)d\r\nConnection: close\r\n\r\n"),
    ("events", "GET /events HTTP/1.1\r\nHost: %(here)s\r\n\r\n"),
    ("view-1", "GET /saves/1 HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("page-1", "GET /saves/1/page HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("page-1-head", "HEAD /saves/1/page HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("json-1", "GET /saves/1.json HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("changes-1", "GET /saves/1/changes HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("history-1", "GET /saves/1/history HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("view-2", "GET /saves/2 HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("page-2", "GET /saves/2/page HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("json-2", "GET /saves/2.json HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("changes-2", "GET /saves/2/changes HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("history-2", "GET /saves/2/history HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("empty-slot", "GET /saves/5 HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("empty-slot-json", "GET /saves/5.json HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("empty-slot-history", "GET /saves/5/history HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("two-on-one", "GET /saves/1.json HTTP/1.1\r\nHost: %(here)s\r\n\r\n"
                   "GET /saves/2/page HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("out-of-folder", "GET /saves/../../etc/passwd HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("dots-encoded", "GET /saves/%%2e%%2e/%%2e%%2e/etc/passwd HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("slot-past-9", "GET /saves/10 HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("slot-0", "GET /saves/0 HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("nul-encoded", "GET /saves/1%%00 HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("file-name", "GET /SAVE1.GAM HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("slot-encoded", "GET /saves/%%31 HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("post", "POST / HTTP/1.1\r\nHost: %(here)s\r\nContent-Length: 5\r\n\r\nhello"),
    ("put", "PUT /saves/1 HTTP/1.1\r\nHost: %(here)s\r\nContent-Length: 0\r\n\r\n"),
    ("delete", "DELETE /saves/1 HTTP/1.1\r\nHost: %(here)s\r\n\r\n"),
    ("options", "OPTIONS * HTTP/1.1\r\nHost: %(here)s\r\n\r\n"),
    ("other-site", "GET / HTTP/1.1\r\nHost: attacker.example:%(port)d\r\n\r\n"),
    ("loopback-prefix", "GET / HTTP/1.1\r\nHost: 127.0.0.1.attacker.example:%(port)d\r\n\r\n"),
    ("other-port", "GET / HTTP/1.1\r\nHost: localhost:%(other_port)d\r\n\r\n"),
    ("no-port", "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n"),
    ("no-host", "GET / HTTP/1.0\r\n\r\n"),
    ("no-host-1.1", "GET / HTTP/1.1\r\n\r\n"),
    ("two-hosts", "GET / HTTP/1.1\r\nHost: %(here)s\r\nHost: attacker.example:%(port)d\r\n\r\n"),
    ("events-head", "HEAD /events HTTP/1.1\r\nHost: %(here)s\r\nConnection: close\r\n\r\n"),
    ("target-too-long", "GET /%(long_target)s HTTP/1.1\r\nHost: %(here)s\r\n\r\n"),
    ("header-too-long", "GET / HTTP/1.1\r\nHost: %(here)s\r\nX-Padding: %(long_header)s\r\n\r\n"),
    ("too-many-headers", "GET / HTTP/1.1\r\nHost: %(here)s\r\n%(many_headers)s\r\n"),
    ("not-http", "HELLO\r\n\r\n"),
]


def fail(message):
    sys.stderr.write("serve-answers: FAILED: %s\n" % message)
    sys.exit(1)


def whole(received, head_only):
    """Whether received holds a whole answer: its head, and as much body as it says it has."""
    head, ended, body = received.partition(b"\r\n\r\n")
    if not ended:
        return False
    if head_only:
        return True
    length = re.search(rb"(?im)^content-length: *(\d+)\r?$", head)
    return length is not None and len(body) >= int(length.group(1))


def received_answer(connection, until):
    """What the server sends: until it closes the connection ("closed"), until one whole answer
    ("answer"), its head alone ("head"), or the head and first event of an event stream ("event")."""
    received = b""
    deadline = time.monotonic() + ANSWER_SECONDS
    while time.monotonic() < deadline:
        try:
            chunk = connection.recv(65536)
        except (ConnectionResetError, ConnectionAbortedError):
            break
        except socket.timeout:
            fail("no end of the answer within %d seconds" % ANSWER_SECONDS)
        if not chunk:
            break
        received += chunk
        if until == "event" and b"\n\n" in received.partition(b"\r\n\r\n")[2]:
            break
        if until in ("answer", "head") and whole(received, until == "head"):
            break
    return received


def answer(port, request):
    if b"Connection: close" in request:
        until = "closed"
    elif request.startswith(b"GET /events "):
        until = "event"
    else:
        until = "head" if request.startswith(b"HEAD ") else "answer"
    with socket.create_connection(("127.0.0.1", port), timeout=ANSWER_SECONDS) as connection:
        connection.sendall(request)
        return received_answer(connection, until)


def start(command):
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, start_new_session=True)
    said = []
    found = {}

    def read_messages():
        for line in process.stderr:
            said.append(line.decode("utf-8", "replace"))
            where = re.search(r"serving .* at http://127\.0\.0\.1:(\d+)/", said[-1])
            if where and "port" not in found:
                found["port"] = int(where.group(1))

    reader = threading.Thread(target=read_messages, daemon=True)
    reader.start()
    deadline = time.monotonic() + START_SECONDS
    while "port" not in found and process.poll() is None and time.monotonic() < deadline:
        time.sleep(0.1)
    return process, found.get("port"), said


def stop(process):
    """SIGTERM, then SIGKILL to the whole group (wine's own process and the program's)."""
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=STOP_SECONDS)
        except subprocess.TimeoutExpired:
            pass
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait(timeout=STOP_SECONDS)


def main():
    if len(sys.argv) < 3:
        fail("usage: serve-answers.py ANSWERS_FOLDER COMMAND...")
    folder, command = sys.argv[1], sys.argv[2:]
    os.makedirs(folder, exist_ok=True)
    process, port, said = start(command)
    try:
        if port is None:
            fail("the server did not say where it serves: " + "".join(said))
        values = {"here": "127.0.0.1:%d" % port, "port": port, "other_port": port + 1,
                  "long_target": "a" * 2000, "long_header": "a" * 9000, "many_headers": "X-A: b\r\n" * 2000}
        answers = {}
        for name, request in REQUESTS:
            answers[name] = answer(port, (request % values).encode("latin-1"))
        index = answers["index"]
        start_time = re.search(rb'data-versions="(\d+)-', index)
        if not start_time:
            fail("the list of slots names no versions: " + index[:300].decode("latin-1"))
        for name, received in answers.items():
            with open(os.path.join(folder, name + ".http"), "wb") as file:
                # A refused request is sent the server's own address, port and all (five digits
                # from either system's range of free ports).
                file.write(received.replace(start_time.group(1), b"START")
                           .replace(b"127.0.0.1:%d" % port, b"127.0.0.1:PORT"))
    finally:
        stop(process)


if __name__ == "__main__":
    main()
