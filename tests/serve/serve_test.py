#!/usr/bin/env python3
"""quillmark serve, run as a player runs it: the real server on a free loopback port, stopped with
SIGTERM.

    serve_test.py QUILLMARK SAMPLE_SAVE NEXT_TURN_SAVE FULL_SAVE

Hostile and broken requests, sent byte for byte over a socket, each get their status; a client
that sends slowly holds no one else up and is cut off; more connections than the server takes at
once are refused and it serves on; the game folder is never written; every version seen is kept
in the archive, and a save half-written is neither shown nor kept. Headless Chromium opens the
list of slots, follows a slot's link and sees the page change within two seconds of the save
being written again, by rename and in place, at the same scroll place, with nothing in the
console.

Standard library only; the browser is driven as tests/page/browser_test.py drives it.
"""

import hashlib
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "page"))
from browser_test import Browser  # noqa: E402

ARGUMENTS = {}
# The live pages must show a new save within this time of its being written; a build that runs
# several times slower (under ThreadSanitizer) says by how much in QMARK_TEST_SLOWDOWN.
LIVE_SECONDS = 2.0 * float(os.environ.get("QMARK_TEST_SLOWDOWN", "1"))
# Longer than the server gives a client to send a request's head.
SLOW_CLIENT_SECONDS = 10.0


def read_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def folder_digest(folder):
    """Every file under folder with the SHA-256 of its bytes."""
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder)] = hashlib.sha256(read_bytes(path)).hexdigest()
    return found


def diff_outline(text):
    """quillmark diff's text as [[section title, [[record heading, [change line, ...]], ...]], ...],
    each heading without the table and place before it and each change line without its indent."""
    lines = text.split("\n")
    outline = []
    for at, line in enumerate(lines):
        heading = re.fullmatch(r"[a-z]+\[\d+\]: (.*)", line)
        if line.startswith("  "):
            outline[-1][1][-1][1].append(line[2:])
        elif heading:
            outline[-1][1].append([heading.group(1), []])
        elif at + 1 < len(lines) and lines[at + 1] == "-" * len(line) and line:
            outline.append([line, []])
        elif line and line != "-" * len(line):
            raise ValueError("not a line of quillmark diff: %r" % line)
    return outline


def replace_by_rename(path, data):
    partial = path + ".new"
    with open(partial, "wb") as file:
        file.write(data)
    os.replace(partial, path)


def write_in_place(path, data):
    with open(path, "r+b") as file:
        file.truncate(0)
        file.write(data)


class Server:
    """quillmark serve GAMEDIR --archive ARCHIVE --port 0 (and any options given), and the address it
    says it serves at first."""

    def __init__(self, folder, options=(), games="game"):
        self.games = os.path.join(folder, games)
        self.archive = os.path.join(folder, "archive")
        self.process = subprocess.Popen(
            [ARGUMENTS["quillmark"], "serve", "--port", "0", *options, "--archive", self.archive, self.games],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.said = []
        for line in self.process.stderr:
            self.said.append(line)
            found = re.search(rb"serving .* at http://([0-9.]+|\[[0-9a-f:]+\]):(\d+)/", line)
            if found:
                self.host = found.group(1).decode()
                self.port = int(found.group(2))
                break
        else:
            raise RuntimeError("quillmark serve did not say where it serves: %r" % self.said)
        self.base = "http://%s:%d" % (self.host, self.port)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        out, err = self.process.communicate(timeout=30)
        self.said.append(err)
        self.said = [line if isinstance(line, bytes) else line.encode() for line in self.said]
        return self.process.returncode, out.decode("latin-1")


def exchange(port, request, timeout=10.0, address="127.0.0.1"):
    """Sends request as it stands and answers (status, headers, body) of the response."""
    with socket.create_connection((address, port), timeout=timeout) as connection:
        connection.sendall(request)
        received = b""
        while True:
            try:
                chunk = connection.recv(65536)
            except ConnectionResetError:
                break
            if not chunk:
                break
            received += chunk
            head, _, body = received.partition(b"\r\n\r\n")
            if _ and b"content-length:" in head.lower():
                length = int(re.search(rb"(?i)content-length: *(\d+)", head).group(1))
                if len(body) >= length:
                    break
    head, _, body = received.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split()[1])
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    return status, headers, body


def get(port, target, host=None, method="GET", address="127.0.0.1"):
    host = host if host is not None else "%s:%d" % (address, port)
    return exchange(port, ("%s %s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n" % (method, target, host)).encode(),
                    address=address)


def parse_head(head):
    lines = head.decode("latin-1").split("\r\n")
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    return int(lines[0].split()[1]), headers


def head_of(port, target, method="GET"):
    """The status and headers of the response to one request, read up to its blank line only (an
    event stream never ends), and whether anything followed for a HEAD."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        connection.sendall(("%s %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % (method, target, port)).encode())
        received = b""
        while b"\r\n\r\n" not in received:
            chunk = connection.recv(65536)
            if not chunk:
                break
            received += chunk
    head, _, _ = received.partition(b"\r\n\r\n")
    return parse_head(head)


def open_stream(port):
    """An event stream held open, once its head and its first event came."""
    connection = socket.create_connection(("127.0.0.1", port), timeout=10)
    connection.sendall(b"GET /events HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port)
    received = b""
    while True:
        head, found, body = received.partition(b"\r\n\r\n")
        if found and body.startswith(b"data: ") and body.endswith(b"\n\n"):
            break
        chunk = connection.recv(65536)
        if not chunk:
            raise AssertionError("an event stream ended before its first event: %r" % received)
        received += chunk
    status, headers = parse_head(received.partition(b"\r\n\r\n")[0])
    assert status == 200 and headers["content-type"] == "text/event-stream", received
    return connection


def is_closed(connection):
    """Whether the server closed the connection (anything but data waiting for it or a timeout)."""
    connection.settimeout(0.2)
    try:
        while True:
            chunk = connection.recv(65536)
            if not chunk:
                return True
    except socket.timeout:
        return False
    except ConnectionResetError:
        return True


class ServedFolder(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="qmark-serve-")
        os.makedirs(os.path.join(cls.folder, "game"))
        cls.save = os.path.join(cls.folder, "game", "SAVE1.GAM")
        shutil.copy(ARGUMENTS["sample"], cls.save)
        cls.server = Server(cls.folder)
        cls.port = cls.server.port

    @classmethod
    def tearDownClass(cls):
        status, out = cls.server.stop()
        shutil.rmtree(cls.folder, ignore_errors=True)
        assert status == 0, "quillmark serve ended with %s: %s" % (status, b"".join(cls.server.said).decode("utf-8", "replace"))
        assert out == "", out


class HostileRequests(ServedFolder):
    def test_each_request_gets_its_status(self):
        port = self.port
        here = "127.0.0.1:%d" % port
        cases = [
            ("a path out of the folder", "GET /saves/../../etc/passwd HTTP/1.1\r\nHost: %s\r\n\r\n" % here, 404),
            ("dots percent-encoded", "GET /saves/%%2e%%2e/%%2e%%2e/etc/passwd HTTP/1.1\r\nHost: %s\r\n\r\n" % here, 404),
            ("a slot past 9", "GET /saves/10 HTTP/1.1\r\nHost: %s\r\n\r\n" % here, 404),
            ("slot 0", "GET /saves/0 HTTP/1.1\r\nHost: %s\r\n\r\n" % here, 404),
            ("a NUL byte encoded", "GET /saves/1%%00 HTTP/1.1\r\nHost: %s\r\n\r\n" % here, 404),
            ("a slot's file name", "GET /SAVE1.GAM HTTP/1.1\r\nHost: %s\r\n\r\n" % here, 404),
            ("a slot percent-encoded", "GET /saves/%%31 HTTP/1.1\r\nHost: %s\r\n\r\n" % here, 404),
            ("an empty slot", "GET /saves/5 HTTP/1.1\r\nHost: %s\r\n\r\n" % here, 404),
            ("POST with a body", "POST / HTTP/1.1\r\nHost: %s\r\nContent-Length: 5\r\n\r\nhello" % here, 405),
            ("PUT", "PUT /saves/1 HTTP/1.1\r\nHost: %s\r\nContent-Length: 0\r\n\r\n" % here, 405),
            ("DELETE", "DELETE /saves/1 HTTP/1.1\r\nHost: %s\r\n\r\n" % here, 405),
            ("OPTIONS", "OPTIONS * HTTP/1.1\r\nHost: %s\r\n\r\n" % here, 405),
            ("another site's name", "GET / HTTP/1.1\r\nHost: attacker.example:%d\r\n\r\n" % port, 403),
            ("a name that starts like loopback", "GET / HTTP/1.1\r\nHost: 127.0.0.1.attacker.example:%d\r\n\r\n" % port, 403),
            ("another port", "GET / HTTP/1.1\r\nHost: localhost:%d\r\n\r\n" % (port + 1), 403),
            ("no port", "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", 403),
            ("no Host at all", "GET / HTTP/1.0\r\n\r\n", 403),
            ("no Host in HTTP/1.1", "GET / HTTP/1.1\r\n\r\n", 400),
            ("another site's Host after a good one",
             "GET / HTTP/1.1\r\nHost: %s\r\nHost: attacker.example:%d\r\n\r\n" % (here, port), 400),
            ("a good Host twice", "GET / HTTP/1.1\r\nHost: %s\r\nHost: %s\r\n\r\n" % (here, here), 400),
            ("two Hosts, the good one second",
             "GET / HTTP/1.1\r\nHost: attacker.example:%d\r\nhost: %s\r\n\r\n" % (port, here), 400),
            ("a target too long", "GET /%s HTTP/1.1\r\nHost: %s\r\n\r\n" % ("a" * 2000, here), 414),
            ("a target far too long", "GET /%s HTTP/1.1\r\nHost: %s\r\n\r\n" % ("a" * 20000, here), 414),
            ("a header too long", "GET / HTTP/1.1\r\nHost: %s\r\nX-Padding: %s\r\n\r\n" % (here, "a" * 9000), 431),
            ("too many headers", "GET / HTTP/1.1\r\nHost: %s\r\n%s\r\n" % (here, "X-A: b\r\n" * 2000), 431),
            ("no HTTP at all", "HELLO\r\n\r\n", 400),
        ]
        for name, request, expected in cases:
            with self.subTest(name):
                status, headers, body = exchange(port, request.encode())
                self.assertEqual(status, expected)
                self.assertEqual(headers.get("x-content-type-options"), "nosniff")
                # A page of its own, with a way back, that can run nothing: only its own style
                # sheet, by its hash.
                self.assertEqual(headers.get("content-type"), "text/html; charset=utf-8")
                policy = headers.get("content-security-policy")
                self.assertTrue(policy.startswith("default-src 'none'; style-src 'sha256-"), policy)
                self.assertNotIn("script-src", policy)
                self.assertNotIn("unsafe", policy)
                self.assertIn(b"<h1>", body)
                back = b'<a href="http://127.0.0.1:%d/">' % port if expected == 403 else b'<a href="/">'
                self.assertIn(back, body)
                self.assertEqual(int(headers["content-length"]), len(body))
                if expected == 405:
                    self.assertEqual(headers.get("allow"), "GET, HEAD")
        status, headers, body = get(port, "/")
        self.assertEqual(status, 200)
        self.assertIn(b"SAVE1.GAM", body)

    def test_loopback_names_are_served(self):
        for host in ("127.0.0.1:%d" % self.port, "localhost:%d" % self.port, "LocalHost:%d" % self.port,
                     "[::1]:%d" % self.port):
            with self.subTest(host):
                self.assertEqual(get(self.port, "/saves/1", host)[0], 200)

    def test_head_gives_the_headers_get_gives(self):
        for target in ("/", "/saves/1", "/saves/1/page", "/saves/1.json", "/events", "/saves/5", "/nothing"):
            with self.subTest(target):
                self.assertEqual(head_of(self.port, target, "HEAD"), head_of(self.port, target, "GET"))
        status, headers = head_of(self.port, "/events", "HEAD")
        self.assertEqual((status, headers["content-type"]), (200, "text/event-stream"))
        # A HEAD of the stream is answered and closed, nothing sent after its head.
        with socket.create_connection(("127.0.0.1", self.port), timeout=10) as connection:
            connection.sendall(b"HEAD /events HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % self.port)
            received = b""
            while True:
                chunk = connection.recv(65536)
                if not chunk:
                    break
                received += chunk
        self.assertTrue(received.endswith(b"\r\n\r\n"), received)

    def test_pages_are_served_while_200_event_streams_are_held(self):
        streams = []
        try:
            for _ in range(200):
                streams.append(open_stream(self.port))
                # Every stream, the newest too, leaves room for the pages.
                if len(streams) % 50 == 0:
                    for target in ("/", "/saves/1", "/saves/1.json"):
                        self.assertEqual(get(self.port, target)[0], 200, target)
            # The oldest streams were closed for newer ones; the newest is open; fewer are held
            # than the connections the server takes.
            closed = [is_closed(stream) for stream in streams]
            self.assertTrue(closed[0])
            self.assertFalse(closed[-1])
            self.assertEqual(closed, sorted(closed, reverse=True), "a stream was closed before an older one")
            self.assertLess(closed.count(False), 100)
            self.assertGreater(closed.count(False), 8)
        finally:
            for stream in streams:
                stream.close()
        self.assertEqual(get(self.port, "/")[0], 200)

    def test_head_sends_the_length_and_no_body(self):
        status, headers, body = get(self.port, "/saves/1/page", method="HEAD")
        _, full_headers, full_body = get(self.port, "/saves/1/page")
        self.assertEqual(status, 200)
        self.assertEqual(body, b"")
        self.assertEqual(int(headers["content-length"]), len(full_body))
        self.assertEqual(headers["content-security-policy"], full_headers["content-security-policy"])

    def test_pages_and_json_are_the_commands_own(self):
        quillmark = ARGUMENTS["quillmark"]
        page = subprocess.run([quillmark, "html", "game/SAVE1.GAM"], cwd=self.folder, capture_output=True, check=True)
        document = subprocess.run([quillmark, "json", "game/SAVE1.GAM"], cwd=self.folder, capture_output=True,
                                  check=True)
        # The server names the save by the folder it was given, which is absolute here.
        given = os.path.join(self.folder, "game", "SAVE1.GAM").encode()
        status, headers, body = get(self.port, "/saves/1/page")
        self.assertEqual(status, 200)
        self.assertEqual(headers["content-type"], "text/html; charset=utf-8")
        self.assertEqual(body, page.stdout.replace(b"game/SAVE1.GAM", given))
        status, headers, body = get(self.port, "/saves/1.json")
        self.assertEqual(headers["content-type"], "application/json")
        self.assertEqual(body, document.stdout.replace(b"game/SAVE1.GAM", given))
        # Only the page's own style sheets and script may run: each is named by its hash.
        policy = headers = get(self.port, "/saves/1/page")[1]["content-security-policy"]
        self.assertNotIn("unsafe-inline", policy)
        self.assertEqual(len(re.findall(r"'sha256-[A-Za-z0-9+/]{43}='", policy)),
                         page.stdout.count(b"<style>") + page.stdout.count(b"<script>"))

    def test_a_slow_client_holds_no_one_up_and_is_cut_off(self):
        slow = socket.create_connection(("127.0.0.1", self.port), timeout=SLOW_CLIENT_SECONDS + 10)
        slow.sendall(b"GET / HTTP/1.1\r\nHo")
        started = time.monotonic()
        for _ in range(3):
            self.assertEqual(get(self.port, "/saves/1")[0], 200)
        self.assertEqual(slow.recv(1024), b"", "the slow client was not cut off")
        self.assertLess(time.monotonic() - started, SLOW_CLIENT_SECONDS)
        slow.close()

    def test_connections_past_the_limit_are_refused_and_it_serves_on(self):
        held = []
        refused = 0
        try:
            for _ in range(200):
                connection = socket.create_connection(("127.0.0.1", self.port), timeout=10)
                held.append(connection)
            for connection in held:
                connection.settimeout(0.5)
                try:
                    connection.sendall(b"GET /saves/1.json HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % self.port)
                    refused += connection.recv(16) == b""
                except (ConnectionResetError, BrokenPipeError):
                    refused += 1
                except socket.timeout:
                    pass
        finally:
            for connection in held:
                connection.close()
        self.assertGreater(refused, 0)
        self.assertEqual(get(self.port, "/saves/1")[0], 200)


class Listening(unittest.TestCase):
    """Servers of their own, each on the addresses it is told, in a fresh folder."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="qmark-serve-listen-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def serve(self, options, games="game"):
        os.makedirs(os.path.join(self.folder, games))
        shutil.copy(ARGUMENTS["sample"], os.path.join(self.folder, games, "SAVE1.GAM"))
        server = Server(self.folder, options, games)

        def stop():
            status, out = server.stop()
            self.assertEqual((status, out), (0, ""), b"".join(server.said))
        self.addCleanup(stop)
        return server

    def test_any_loopback_address_answers_to_its_printed_url_and_no_other_name(self):
        server = self.serve(["--listen", "127.0.0.2"])
        self.assertEqual(server.host, "127.0.0.2")
        self.assertNotIn(b"WARNING", b"".join(server.said))
        cases = [
            ("its printed address", "127.0.0.2:%d" % server.port, 200),
            ("localhost", "localhost:%d" % server.port, 200),
            ("a loopback address it does not listen on", "127.0.0.1:%d" % server.port, 403),
            ("another site's name", "attacker.example:%d" % server.port, 403),
        ]
        for name, host, expected in cases:
            with self.subTest(name):
                self.assertEqual(get(server.port, "/saves/1", host, address="127.0.0.2")[0], expected)
        # The page refusing another name sends the reader to the printed address.
        body = get(server.port, "/", "attacker.example:%d" % server.port, address="127.0.0.2")[2]
        self.assertIn(b'<a href="http://127.0.0.2:%d/">' % server.port, body)

    def test_an_address_that_cannot_listen_is_an_error(self):
        # 127.0.0.3 at the port is taken by another program, here this test; 127.0.0.1 is free.
        taken = socket.socket()
        self.addCleanup(taken.close)
        taken.bind(("127.0.0.3", 0))
        taken.listen()
        port = taken.getsockname()[1]
        games = os.path.join(self.folder, "game")
        os.makedirs(games)
        for listen in ("127.0.0.1,127.0.0.3", "127.0.0.3,127.0.0.1"):
            with self.subTest(listen):
                run = subprocess.run([ARGUMENTS["quillmark"], "serve", "--port", str(port), "--listen", listen, games],
                                     stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertEqual(run.stdout, b"")
                self.assertIn(b"quillmark: cannot listen on 127.0.0.3 port %d: " % port, run.stderr)
                self.assertNotIn(b"serving", run.stderr)

    def test_control_bytes_of_a_folders_name_are_escaped_in_its_messages(self):
        server = self.serve([], games="game\x1b[2J\nquillmark: forged")
        said = b"".join(server.said)
        self.assertIn(b"game\\033[2J\\012quillmark: forged at http://", said)
        self.assertNotIn(b"\x1b", said)
        # Each message one line of its own, none forged by the name.
        for line in server.said:
            self.assertRegex(line, rb"^quillmark: (serving|kept) ")


class HalfWrittenSaves(ServedFolder):
    def shown(self):
        status, _, body = get(self.port, "/saves/1.json")
        self.assertEqual(status, 200)
        return body

    def test_a_save_is_shown_only_once_its_writer_closed_it(self):
        whole = read_bytes(ARGUMENTS["full"])
        before = self.shown()
        with open(self.save, "r+b") as save:
            save.truncate(0)
            save.write(whole[:len(whole) // 2])
            save.flush()
            # Long enough for the server to look at it several times, standing still half-written.
            time.sleep(1.0)
            self.assertEqual(self.shown(), before)
            save.write(whole[len(whole) // 2:])
        written_at = time.monotonic()
        # The server names the save by the path it was given, which is this absolute one.
        expected = subprocess.run([ARGUMENTS["quillmark"], "json", self.save], capture_output=True,
                                  check=True).stdout
        while self.shown() != expected:
            self.assertLess(time.monotonic() - written_at, LIVE_SECONDS, "the whole save was not shown")
            time.sleep(0.05)
        # Only the whole version was kept.
        folder = os.path.join(self.folder, "archive", "SAVE1")
        kept = [read_bytes(os.path.join(folder, name)) for name in sorted(os.listdir(folder))]
        self.assertEqual(kept, [read_bytes(ARGUMENTS["sample"]), whole])


class LivePages(ServedFolder):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.browser = Browser(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        super().tearDownClass()

    def console_problems(self):
        return [entry for entry in self.browser.console() if entry["level"] in ("SEVERE", "WARNING")]

    def shown_page(self):
        """What the slot's view shows: its frame's heading and its line of links."""
        return self.browser.run("""
            const frame = document.querySelector('iframe.shown');
            const page = frame && frame.contentDocument;
            if (!page || !page.querySelector('nav')) return null;
            return {nav: page.querySelector('nav').textContent, y: frame.contentWindow.scrollY,
                    written: document.getElementById('written').textContent};""")

    def written_line(self):
        """What the live page's line above the frame must say of the save as it is now."""
        return "SAVE1.GAM, written " + time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(os.stat(self.save).st_mtime))

    def slot_links(self, number):
        """The words of the links of a slot on the list of slots, as the server sends it now."""
        body = get(self.port, "/")[2].decode()
        section = re.search(r'<section class="slot" id="slot-%d">.*?</section>' % number, body, re.S).group(0)
        return re.findall(r"<a [^>]*>(.*?)</a>", re.search(r'<p class="facts">.*?</p>', section, re.S).group(0))

    def open_in_browser(self, target):
        self.browser.command("POST", "/url", {"url": self.server.base + target})

    def wait_for_change(self, before, written_at):
        while time.monotonic() - written_at < LIVE_SECONDS:
            shown = self.shown_page()
            if shown and shown["nav"] != before["nav"]:
                return shown
            time.sleep(0.05)
        self.fail("the page did not change within %.1f s of the save being written" % LIVE_SECONDS)

    def test_the_open_page_follows_the_save(self):
        self.browser.console()
        self.browser.command("POST", "/url", {"url": self.server.base + "/"})
        slots = self.browser.run("return [...document.querySelectorAll('#slots section')].map((s) => s.id);")
        self.assertEqual(slots, ["slot-%d" % n for n in range(1, 10)])
        wizards = self.browser.run("return document.querySelectorAll('#slot-1 .wizards tbody tr').length;")
        self.assertEqual(wizards, 4)
        self.browser.click('#slot-1 h2 a')
        deadline = time.monotonic() + 30
        while not self.shown_page():
            self.assertLess(time.monotonic(), deadline, "the slot's page did not open")
            time.sleep(0.05)
        self.assertTrue(self.browser.run("return location.pathname;").endswith("/saves/1"))
        self.browser.run("document.querySelector('iframe.shown').contentWindow.scrollTo(0, 600);")
        first = self.shown_page()
        self.assertEqual(first["y"], 600)
        self.assertEqual(first["written"], self.written_line())

        replace_by_rename(self.save, read_bytes(ARGUMENTS["full"]))
        second = self.wait_for_change(first, time.monotonic())
        self.assertEqual(second["y"], 600, "the reader's scroll place was lost")
        # The line above the page says when the save shown was written, and that it just changed.
        self.assertEqual(second["written"], self.written_line())
        self.assertTrue(self.browser.run("return document.getElementById('status').classList.contains('changed');"))

        write_in_place(self.save, read_bytes(ARGUMENTS["next_turn"]))
        third = self.wait_for_change(second, time.monotonic())
        self.assertEqual(third["y"], 600)
        self.assertEqual(third["written"], self.written_line())
        self.assertEqual(self.console_problems(), [])

        # The list of slots follows too: a save appears in an empty slot.
        self.browser.command("POST", "/url", {"url": self.server.base + "/"})
        self.assertEqual(self.browser.run("return document.querySelectorAll('#slot-4 .wizards').length;"), 0)
        replace_by_rename(os.path.join(self.folder, "game", "SAVE4.GAM"), read_bytes(ARGUMENTS["sample"]))
        written_at = time.monotonic()
        while not self.browser.run("return document.querySelectorAll('#slot-4 .wizards tbody tr').length;"):
            self.assertLess(time.monotonic() - written_at, LIVE_SECONDS, "the list of slots did not follow")
            time.sleep(0.05)
        untouched = folder_digest(os.path.join(self.folder, "game"))
        self.assertEqual(self.console_problems(), [])

        # Every version seen is kept once, whole, in the order written; the changes page compares
        # the last two.
        kept = sorted(os.listdir(os.path.join(self.folder, "archive", "SAVE1")))
        self.assertEqual([read_bytes(os.path.join(self.folder, "archive", "SAVE1", name)) for name in kept],
                         [read_bytes(ARGUMENTS[name]) for name in ("sample", "full", "next_turn")])
        self.assertTrue(all(re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.\d{3}Z-SAVE1\.GAM", name) for name in kept), kept)
        status, _, body = get(self.port, "/saves/1/changes")
        self.assertEqual(status, 200)
        # It names the records as the report does, not by their tables and places, and writes the
        # saved names escaped ("...abc&" is an item's name).
        self.assertNotIn(b"wizards[", body)
        self.assertNotIn(b"cities[", body)
        self.assertIn(b"Items Owned: - Item 6 ghijklmnopqrstuvwxyzabc&amp;</li>", body)
        self.assertIsNone(re.search(rb"&(?!amp;|lt;|gt;|quot;|#)", body))
        # Changes are offered where a version was kept before, and the page leads back.
        self.assertEqual(self.slot_links(1), ["JSON", "Changes", "History"])
        self.assertEqual(self.slot_links(4), ["JSON", "History"])
        self.open_in_browser("/saves/1/changes")
        self.assertEqual(self.console_problems(), [])
        # A section per kind of record under the report's title, a heading per record with its
        # name and state, and a list of its changes: the same words as quillmark diff's, in its order.
        shown = self.browser.run("""
            return [...document.querySelectorAll('main section')].map((section) => [
                section.querySelector('h2').textContent,
                [...section.querySelectorAll('h3')].map((heading) => [heading.textContent,
                    heading.nextElementSibling && heading.nextElementSibling.tagName === 'UL'
                        ? [...heading.nextElementSibling.children].map((line) => line.textContent) : []])]);""")
        differences = subprocess.run([ARGUMENTS["quillmark"], "diff", ARGUMENTS["full"], ARGUMENTS["next_turn"]],
                                     capture_output=True, check=False)
        self.assertEqual(differences.returncode, 1)
        self.assertEqual(shown, diff_outline(differences.stdout.decode("cp437")))
        self.assertEqual([title for title, _ in shown], ["Wizards", "Items In The Game", "Cities", "Units"])
        records = {title: dict(records) for title, records in shown}
        self.assertIn("Population: 25 (100 Farmers) -> 19 (9 Farmers)", records["Cities"]["Tarn Hollow"])
        self.assertIn("Fame: 1000 -> 12", records["Wizards"]["Veyra"])
        self.assertEqual(records["Wizards"]["Wizard 4 efghijklmno (gone)"], [])
        self.assertIn("Veyra, Brannoc The Dwarf", records["Units"])
        self.browser.click('header .back a')
        self.assertTrue(self.browser.run("return location.pathname;").endswith("/saves/1"))
        # An answer other than a page is a page too, with a way back.
        self.open_in_browser("/saves/4/changes")
        self.assertEqual(self.browser.run("return document.querySelector('h1').textContent;"), "Nothing to compare")
        self.browser.click('main .back a')
        self.assertEqual(self.browser.run("return location.pathname;"), "/")
        # The browser says that the page came with its 404, and nothing else.
        self.assertEqual([entry["message"] for entry in self.console_problems() if "status of 404" not in entry["message"]
                          or "/saves/4/changes" not in entry["message"]], [])
        # The history page of the versions kept: a chart per figure, drawn under the policy.
        status, _, body = get(self.port, "/saves/1/history")
        self.assertEqual(status, 200)
        self.browser.command("POST", "/url", {"url": self.server.base + "/saves/1/history"})
        self.assertGreater(self.browser.run("return document.querySelectorAll('canvas').length;"), 0)
        self.assertEqual(self.console_problems(), [])
        # The list of slots reads at 800 pixels as at 1400: no table of wizards scrolls.
        for width in (1400, 800):
            self.browser.command("POST", "/window/rect", {"width": width, "height": 900})
            self.open_in_browser("/")
            overflows = self.browser.run(
                "return [...document.querySelectorAll('.wizards')].map((table) => table.scrollWidth - table.clientWidth);")
            self.assertEqual(len(overflows), 2)
            self.assertEqual(max(overflows), 0, "a table of wizards is wider than its box at %d pixels" % width)
        # No request wrote anything in the game folder.
        self.assertEqual(folder_digest(os.path.join(self.folder, "game")), untouched)


class LiveEvents(ServedFolder):
    """What happened, live: the history kept of a slot and the feeds of its view and of the list of
    slots show a new save's events within two seconds of its being written."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.browser = Browser(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        super().tearDownClass()

    def texts(self, selector):
        return self.browser.run("return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent);",
                                selector)

    def wait_for(self, selector, wanted, written_at, where):
        while True:
            try:
                shown = self.texts(selector)
            except RuntimeError:
                shown = []  # the page is loading itself again
            if wanted(shown):
                return shown
            self.assertLess(time.monotonic() - written_at, LIVE_SECONDS,
                            "%s did not show the new events within %.1f s: %s" % (where, LIVE_SECONDS, shown))
            time.sleep(0.05)

    def test_history_and_feeds_tell_a_new_save_at_once(self):
        taken = "Orgrim Blackmaw took Old Karrow from the rebels"
        turn = [taken, "Tarn Hollow built a War College", "Veyra learned Cockatrices", "Veyra now researches Transmute",
                "Veyra: 15 units (+1)"]
        back = ["Old Karrow rebelled", "Veyra now researches Cockatrices", "Veyra: 14 units (-1)"]
        self.browser.console()

        # The history of the versions kept: one so far, so nothing has happened yet.
        self.browser.command("POST", "/url", {"url": self.server.base + "/saves/1/history"})
        self.assertEqual(self.texts("#events li"), [])
        replace_by_rename(self.save, read_bytes(ARGUMENTS["next_turn"]))
        self.wait_for("#events li", lambda shown: shown == turn, time.monotonic(), "the history")
        headings = self.texts("#events h3")
        self.assertEqual(len(headings), 1)
        self.assertTrue(re.fullmatch(r".*SAVE1\.GAM \u2192 .*SAVE1\.GAM", headings[0]), headings)

        # The slot's view: its feed holds the turn's events, and the next save's come first.
        self.browser.command("POST", "/url", {"url": self.server.base + "/saves/1"})
        self.assertEqual([text.split("Z", 1)[1] for text in self.texts("#feed li")], turn)
        self.assertTrue(self.browser.run("return document.getElementById('feed').open;"))
        # A reader who folded the feed away finds it folded after the next save too.
        self.browser.run("document.querySelector('#feed summary').click();")
        write_in_place(self.save, read_bytes(ARGUMENTS["sample"]))
        shown = self.wait_for("#feed li", lambda shown: len(shown) == len(back) + len(turn), time.monotonic(),
                              "the slot's feed")
        self.assertEqual([text.split("Z", 1)[1] for text in shown], back + turn)
        self.assertFalse(self.browser.run("return document.getElementById('feed').open;"))

        # The list of slots: every slot's events, newest first, each with its save.
        self.browser.command("POST", "/url", {"url": self.server.base + "/"})
        self.assertEqual([text.split("Z", 1)[1] for text in self.texts("#feed li")],
                         ["SAVE1.GAM" + line for line in back + turn])
        replace_by_rename(self.save, read_bytes(ARGUMENTS["next_turn"]))
        shown = self.wait_for("#feed li", lambda shown: len(shown) == 2 * len(turn) + len(back), time.monotonic(),
                              "the list's feed")
        self.assertEqual([text.split("Z", 1)[1] for text in shown[:len(turn)]], ["SAVE1.GAM" + line for line in turn])
        self.assertEqual(self.console_problems(), [])

    def console_problems(self):
        return [entry for entry in self.browser.console() if entry["level"] in ("SEVERE", "WARNING")]


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: serve_test.py QUILLMARK SAMPLE_SAVE NEXT_TURN_SAVE FULL_SAVE")
    ARGUMENTS.update(quillmark=os.path.abspath(sys.argv[1]), sample=os.path.abspath(sys.argv[2]),
                     next_turn=os.path.abspath(sys.argv[3]), full=os.path.abspath(sys.argv[4]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
