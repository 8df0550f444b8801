"""One careless peer on the socket of the running copy on a program folder: one that connects and closes at once
(five times), sends garbage or a huge message and expects no answer, or holds 20 connections open (printing "held")
for ten minutes. Usage: careless_peer.py close|garbage|huge|hold FOLDER; fails when it cannot connect."""
import hashlib, os, socket, sys, time
action, folder = sys.argv[1], os.path.normpath(sys.argv[2])
name = "\0zelvio-%d-%s" % (os.getuid(), hashlib.sha256(folder.encode()).hexdigest()[:16])

def connect():
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(name)
    return s

def answer(s):
    """What the running copy sends before it closes the connection."""
    s.settimeout(10)
    received = b""
    try:
        while chunk := s.recv(64):
            received += chunk
    except ConnectionResetError:
        pass  # closed with part of the message unread
    return received

if action == "close":
    for _ in range(5):
        connect().close()
elif action in ("garbage", "huge"):
    s = connect()
    try:
        s.sendall(b"\xff\x00GET / HTTP/1.0\r\n\r\n" if action == "garbage" else b"x" * (1 << 20))
    except BrokenPipeError:
        pass  # it stopped reading early, as it should
    got = answer(s)
    assert got == b"", "a careless peer got an answer: %r" % got
elif action == "hold":
    held = [connect() for _ in range(20)]
    print("held", flush=True)
    time.sleep(600)
