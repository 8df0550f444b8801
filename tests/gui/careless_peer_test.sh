#!/usr/bin/env bash
# Careless peers on the running copy's socket: connections closed at once, garbage, a huge message and 20 connections
# held open neither end the program nor bring its window back from the tray; a real second start then still hands
# over, also one made while the first copy is too busy to answer for longer than a few seconds.
# Usage: careless_peer_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
source "$(dirname "$0")/lib.sh"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
HOLDER=
SECOND=
stop_peers() {
    for pid in "$HOLDER" "$SECOND"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    [ -z "$PID" ] || kill -CONT "$PID" 2>/dev/null || true # a stopped program ends only once it runs again
    cleanup
}
trap stop_peers EXIT

# peer.py <action> <program folder>: one peer on the socket of the copy on the folder; it fails when it cannot
# connect.
cat > "$HOME_DIR/peer.py" <<'PY'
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
PY
peer() { python3 "$HOME_DIR/peer.py" "$1" "$HOME_DIR"; }

start_tray
start_zelvio "$ZELVIO"
FIRST=$WIN
# Whichever library of the program writes into a closed connection gets an error, not SIGPIPE (signal 13).
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$PID/status")
(( 0x$ignored & (1 << 12) )) || { echo "FAIL: the program does not ignore SIGPIPE (SigIgn $ignored)"; exit 1; }
minimize

# still_running <peer>: the first copy outlived the peer and keeps its window in the tray.
still_running() {
    sleep 0.5
    program_alive || { wait "$PID" || echo "FAIL: the first copy died of the peer '$1' (exit status $?)"; exit 1; }
    hidden_with_icon || { echo "FAIL: the peer '$1' brought the window back"; exit 1; }
}
for action in close garbage huge; do
    peer "$action" || { echo "FAIL: the peer '$action' failed"; exit 1; }
    still_running "$action"
done
python3 "$HOME_DIR/peer.py" hold "$HOME_DIR" > "$HOME_DIR/held" &
HOLDER=$!
wait_until 5 "20 connections held" grep -q held "$HOME_DIR/held"
still_running hold

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$FIRST" ]; }
one_window() {
    zelvio_window && [ "$WIN" = "$FIRST" ] && [ "$(xdotool search --onlyvisible --name '^Zelvio$' | wc -l)" -eq 1 ]
}
# second_start_hands_over: the second start ($SECOND, bounded by its own time-out) ends with 0, and the first copy's
# window, the only one, comes back from the tray to the front.
second_start_hands_over() {
    local status=0
    wait "$SECOND" || status=$?
    SECOND=
    [ "$status" -eq 0 ] || { echo "FAIL: the second start ended with status $status"; exit 1; }
    wait_until 5 "the first window shown again without its tray icon" shown_without_icon
    wait_until 5 "the first window focused" focused
    one_window || { echo "FAIL: the window shown is not the first copy's alone"; exit 1; }
    program_alive || { echo "FAIL: the first copy ended"; exit 1; }
}

ZELVIO_HOME=$HOME_DIR timeout 10 "$ZELVIO" &
SECOND=$!
second_start_hands_over
kill "$HOLDER"
HOLDER=

# A copy busy for 8 s (stopped here) answers when it can, and the second start waits for that answer.
window_geometry
minimize
kill -STOP "$PID"
ZELVIO_HOME=$HOME_DIR timeout 30 "$ZELVIO" &
SECOND=$!
sleep 8
kill -CONT "$PID"
second_start_hands_over
echo "OK: careless peers left the first copy running and hidden; both second starts handed over"
