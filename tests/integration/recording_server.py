#!/usr/bin/env python3
"""A loopback HTTP server for the web services' client test. It keeps the exact bytes of every request head as
NNNN.req in RECORD_DIR (written whole before the answer starts) and answers by the request's path; with
UPDATE_FILE, the catalogue update request is answered with that file. The statistics request is answered after
ZELVIO_STAT_DELAY seconds (none by default), and NNNN.answered is written once it has been.
Usage: recording_server.py PORT RECORD_DIR [UPDATE_FILE]"""
import os
import socketserver
import sys
import threading
import time

PORT = int(sys.argv[1])
RECORDS = sys.argv[2]
UPDATE = sys.argv[3] if len(sys.argv) > 3 else None
STAT_DELAY = float(os.environ.get("ZELVIO_STAT_DELAY", "0"))
_lock = threading.Lock()
_count = 0


def record(head):
    global _count
    with _lock:
        _count += 1
        name = os.path.join(RECORDS, f"{_count:04d}")
    with open(name + ".part", "wb") as part:
        part.write(head)
    os.rename(name + ".part", name + ".req")
    return name


def reply(status, body=b"", location=None):
    head = f"HTTP/1.0 {status}\r\nContent-Type: text/html\r\n"
    if location is not None:
        head += f"Location: {location}\r\n"
    return head.encode() + b"\r\n" + body


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        head = b""
        while b"\r\n\r\n" not in head:
            data = self.request.recv(4096)
            if not data:
                return
            head += data
        name = record(head)
        target = head.split(b" ")[1].decode("latin-1")
        path = target.split("?")[0]
        parts = path.strip("/").split("/")
        try:
            self.answer(target, path, parts)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up, as it should for the endless answer
        open(name + ".answered", "w").close()

    def answer(self, target, path, parts):
        send = self.request.sendall
        if path == "/service/radio_stat.asp":
            time.sleep(STAT_DELAY)
            send(reply("200 OK", b"<html><body>1</body></html>"))
        elif path == "/service/zelvio_list_web_update.asp" and UPDATE:
            with open(UPDATE, "rb") as update:
                send(reply("200 OK", update.read()))
        elif path == "/final":
            send(reply("200 OK", b"final:" + target.encode("latin-1")))
        elif path == "/hop/absolute":  # to another spelling of the host: the Host line must follow it
            send(reply("301 Moved Permanently", location=f"http://localhost:{PORT}/hop/path"))
        elif path == "/hop/path":
            send(reply("302 Found", location="/final?via=hops"))
        elif parts[0] == "count":  # /count/N: N redirects before the answer
            n = int(parts[1])
            send(reply("302 Found", location=f"/count/{n - 1}") if n else reply("200 OK", b"arrived"))
        elif parts[0] == "slow":  # /slow/N: the same, each step after 300 ms
            time.sleep(0.3)
            n = int(parts[1])
            send(reply("302 Found", location=f"/slow/{n - 1}") if n else reply("200 OK", b"slow"))
        elif path == "/loop/a":
            send(reply("302 Found", location="/loop/b"))
        elif path == "/loop/b":
            send(reply("300 Multiple Choices", location=f"http://127.0.0.1:{PORT}/loop/a"))
        elif path == "/see-other":
            send(reply("303 See Other", location="/final"))
        elif parts[0] == "size":
            send(reply("200 OK", b"x" * int(parts[1])))
        elif path == "/endless":
            send(reply("200 OK"))
            while True:
                send(b"x" * 65536)
        elif path == "/silent":  # holds the connection until the client closes it
            while self.request.recv(4096):
                pass
        else:
            send(reply("404 Not Found", b"not here"))


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


with Server(("127.0.0.1", PORT), Handler) as server:
    open(os.path.join(RECORDS, "ready"), "w").close()
    server.serve_forever()
