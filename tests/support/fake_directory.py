#!/usr/bin/env python3
"""A fake of the Community Radio Browser's JSON API on 127.0.0.1, serving the fixtures of FIXTURE_DIR.
Usage: fake_directory.py PORT FIXTURE_DIR LOG_FILE   (PORT 0: one is chosen and printed as "port N")

/json/servers answers servers.json. /json/stations/search answers by its name parameter:
  prazdne  empty.json          mnoho   many.json, most clicked first, cut by offset and limit
  cesky    czech.json (Czech and non-UTF-8 names, .pls and .m3u8 addresses)
  chyba    status 500          ticho   never answers (holds the connection for 60 s)
  obri     a 20 MiB answer     smycka  redirects in a loop
  zive     one station whose address is $DIRECTORY_STREAM_URL (a live stream the test started)
  anything else: empty.json
/json/url/<uuid> records a click. Every request's path and query and its User-Agent go to LOG_FILE, one line each:
"<path?query>\t<user agent>"."""
import http.server
import json
import os
import sys
import threading
import time
import urllib.parse

FIXTURES = sys.argv[2]
LOG = sys.argv[3]
_lock = threading.Lock()


def fixture(name):
    with open(os.path.join(FIXTURES, name), "rb") as file:
        return file.read()


# The station of "zive": everything fixed but its address, which the test knows only once its stream runs.
LIVE_STATION = {"stationuuid": "5e1f0a2b-0000-4000-8000-00000000cafe", "name": "Želví vysílač",
                "homepage": "https://zelva.example/", "tags": "pop,mluvené slovo", "countrycode": "CZ",
                "codec": "MP3", "bitrate": 128, "clickcount": 42, "lastcheckok": 1}


def live():
    url = os.environ["DIRECTORY_STREAM_URL"]
    return json.dumps([dict(LIVE_STATION, url=url, url_resolved=url)]).encode()


def page(query):
    stations = json.loads(fixture("many.json"))
    if query.get("order") == ["clickcount"]:
        stations.sort(key=lambda s: s["clickcount"], reverse=query.get("reverse") == ["true"])
    offset = int(query.get("offset", ["0"])[0])
    limit = int(query.get("limit", ["100000"])[0])
    return json.dumps(stations[offset:offset + limit]).encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", location=None):
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        if location:
            self.send_header("Location", location)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with _lock, open(LOG, "a", encoding="utf-8") as log:
            log.write(f"{self.path}\t{self.headers.get('User-Agent', '')}\n")
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        name = query.get("name", [""])[0]
        if url.path == "/json/servers":
            return self.answer(200, fixture("servers.json"))
        if url.path.startswith("/json/url/"):
            return self.answer(200, b'{"ok": true, "message": "retrieved station url"}')
        if url.path != "/json/stations/search":
            return self.answer(404)
        if name == "mnoho":
            return self.answer(200, page(query))
        if name == "cesky":
            return self.answer(200, fixture("czech.json"))
        if name == "zive":
            return self.answer(200, live())
        if name == "chyba":
            return self.answer(500, b'{"error": "database"}')
        if name == "ticho":
            time.sleep(60)
            return None
        if name == "obri":
            return self.answer(200, b"[" + b" " * (20 * 1024 * 1024) + b"]")
        if name == "smycka":
            step = query.get("krok", ["0"])[0]
            return self.answer(302, location=f"/json/stations/search?name=smycka&krok={1 - int(step)}")
        return self.answer(200, fixture("empty.json"))


server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler)
server.daemon_threads = True
print(f"port {server.server_address[1]}", flush=True)
server.serve_forever()
