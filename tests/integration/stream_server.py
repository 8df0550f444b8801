#!/usr/bin/env python3
"""A loopback server of live MP3 streams that go wrong in the ways real stations do, for the player's integration
test. Every stream is paced like a live one (a second's burst, then in real time); every request's path is appended
to REQUEST_LOG as a line of its own, before the answer.
  /hang.mp3   its first answer stops sending after tone.mp3 and holds the connection; later ones send it for ever
  /stuck.mp3  tone.mp3, then bytes that hold no sound, for ever (a stuck encoder)
  /rate.mp3   tone.mp3, then the tone at another sample rate, for ever
  /page.mp3   a web page: 200 text/html without a length, then the connection closes
  /flood.mp3  tone.mp3 over and over, as fast as the listener reads it (a server that bursts without end)
  /sent/PATH  how many bytes of PATH's streams went out so far, in plain text (only /flood.mp3 counts them)
Usage: stream_server.py PORT FILE_DIR REQUEST_LOG
FILE_DIR holds tone.mp3 (a few seconds at 44.1 kHz) and tone-48k.mp3 (at 48 kHz), both 128 kbit/s without headers."""
import http.server
import itertools
import os
import sys
import threading
import time

PORT = int(sys.argv[1])
FILES = sys.argv[2]
REQUEST_LOG = sys.argv[3]
BYTES_PER_SECOND = 16000  # 128 kbit/s
HOLD = object()  # a block that stops the stream with the connection left open
_lock = threading.Lock()
_requests = {}
_sent = {}


def read(name):
    with open(os.path.join(FILES, name), "rb") as file:
        return file.read()


TONE = read("tone.mp3")
OTHER_RATE = read("tone-48k.mp3")
NO_SOUND = bytes(BYTES_PER_SECOND)


def stream(path, nth):
    if path == "/hang.mp3":
        return itertools.cycle([TONE]) if nth > 1 else [TONE, HOLD]
    if path == "/stuck.mp3":
        return itertools.chain([TONE], itertools.cycle([NO_SOUND]))
    if path == "/rate.mp3":
        return itertools.chain([TONE], itertools.cycle([OTHER_RATE]))
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with _lock:
            _requests[self.path] = _requests.get(self.path, 0) + 1
            nth = _requests[self.path]
            with open(REQUEST_LOG, "a") as log:
                log.write(self.path + "\n")
        try:
            self.answer(nth)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the player closed the stream

    def answer(self, nth):
        if self.path.startswith("/sent/"):
            with _lock:
                sent = _sent.get(self.path[len("/sent"):], 0)
            self.send_head(200, "text/plain")
            self.wfile.write(b"%d\n" % sent)
            return
        if self.path == "/flood.mp3":
            self.send_head(200, "audio/mpeg")
            self.flood()
            return
        if self.path == "/page.mp3":
            self.send_head(200, "text/html")
            self.wfile.write("<html><body><p>Tady hraje rádio.</p></body></html>\n".encode())
            return
        blocks = stream(self.path, nth)
        if blocks is None:
            self.send_head(404, "text/plain")
            return
        self.send_head(200, "audio/mpeg")
        self.pace(blocks)

    def send_head(self, status, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.end_headers()

    def pace(self, blocks):
        """Sends the blocks as a live station does: a second at once, then as fast as they play."""
        start = time.monotonic() - 1
        sent = 0
        for block in blocks:
            if block is HOLD:
                while self.connection.recv(4096):
                    pass
                return
            for offset in range(0, len(block), BYTES_PER_SECOND // 10):
                due = start + sent / BYTES_PER_SECOND
                if due > time.monotonic():
                    time.sleep(due - time.monotonic())
                piece = block[offset:offset + BYTES_PER_SECOND // 10]
                self.wfile.write(piece)
                sent += len(piece)

    def flood(self):
        """Sends the tone as fast as it is read, counting what went out."""
        while True:
            self.wfile.write(TONE)
            with _lock:
                _sent[self.path] = _sent.get(self.path, 0) + len(TONE)

    def log_message(self, *args):
        pass  # the request log says enough


with http.server.ThreadingHTTPServer(("127.0.0.1", PORT), Handler) as server:
    server.serve_forever()
