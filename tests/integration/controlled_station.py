#!/usr/bin/env python3
"""A loopback radio station whose connections the test controls: it sends an MP3 file, over and over, at its bit rate
to every listener. Commands, one a line on standard input:
  silent  the listeners connected now get nothing more, and their connections stay open (a computer that slept
          with them: they look open and are dead)
  down    every listener is cut off, and each new connection is closed at once (the network is gone)
  up      new listeners are served again
Every event goes to LOG as "<seconds since the epoch> open|closed|refused <connection number>", closed meaning that
the listener hung up.
Usage: controlled_station.py PORT MP3_FILE BYTES_PER_SECOND LOG"""
import os
import selectors
import socket
import sys
import time

PORT, FILE, RATE, LOG = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4]
DATA = open(FILE, "rb").read()
TICK = 0.1
BURST = 2 * RATE  # at once to a new listener, so that it starts without waiting
HEAD = b"HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Spici radio\r\n\r\n"

log = open(LOG, "a", buffering=1)
selector = selectors.DefaultSelector()
listeners = {}  # socket -> [number, offset in DATA, silent]
count = 0
serving = True


def note(event, number):
    log.write(f"{time.time():.3f} {event} {number}\n")


def send(sock, state, size):
    chunk = b""
    while len(chunk) < size:
        piece = DATA[state[1]:state[1] + size - len(chunk)]
        state[1] = (state[1] + len(piece)) % len(DATA)
        chunk += piece
    try:
        sock.send(chunk)
    except BlockingIOError:
        pass  # the listener does not keep up: this piece is lost
    except OSError:
        drop(sock, "closed")


def drop(sock, event=None):
    state = listeners.pop(sock)
    if event:
        note(event, state[0])
    selector.unregister(sock)
    sock.close()


def accept(server):
    global count
    sock, _ = server.accept()
    count += 1
    if not serving:
        note("refused", count)
        sock.close()
        return
    sock.setblocking(False)
    listeners[sock] = [count, 0, False]
    selector.register(sock, selectors.EVENT_READ)
    note("open", count)
    sock.send(HEAD)
    send(sock, listeners[sock], BURST)


def command(line):
    global serving
    word = line.strip()
    if word == "silent":
        for state in listeners.values():
            state[2] = True
    elif word == "down":
        serving = False
        for sock in list(listeners):
            drop(sock)
    elif word == "up":
        serving = True


server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", PORT))
server.listen()
selector.register(server, selectors.EVENT_READ)
selector.register(0, selectors.EVENT_READ)
next_tick = time.monotonic()
while True:
    for key, _ in selector.select(max(0.0, next_tick - time.monotonic())):
        if key.fileobj is server:
            accept(server)
        elif key.fileobj == 0:
            commands = os.read(0, 4096)
            if not commands:
                sys.exit(0)
            for line in commands.decode().splitlines():
                command(line)
        elif key.fileobj in listeners:
            try:
                request = key.fileobj.recv(4096)  # the request, read and let be
            except OSError:
                request = b""
            if not request:
                drop(key.fileobj, "closed")
    if time.monotonic() >= next_tick:
        next_tick += TICK
        for sock, state in list(listeners.items()):
            if not state[2]:
                send(sock, state, int(RATE * TICK))
