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

# peer <action>: one careless peer (careless_peer.py) on the socket of the copy on $HOME_DIR.
peer() { "$PYTHON" "$(dirname "$0")/careless_peer.py" "$1" "$HOME_DIR"; }

start_tray
start_zelvio "$ZELVIO"
FIRST=$WIN
# Whichever library of the program writes into a closed connection gets an error, not SIGPIPE (signal 13).
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$PID/status")
(( 0x$ignored & (1 << 12) )) || fail "the program does not ignore SIGPIPE (SigIgn $ignored)"
minimize

# still_running <peer>: the first copy outlived the peer and keeps its window in the tray.
still_running() {
    sleep 0.5
    if ! program_alive; then
        local status=0
        wait "$PID" || status=$?
        fail "the first copy died of the peer '$1' (exit status $status)"
    fi
    hidden_with_icon || fail "the peer '$1' brought the window back"
}
for action in close garbage huge; do
    peer "$action" || fail "the peer '$action' failed"
    still_running "$action"
done
"$PYTHON" "$(dirname "$0")/careless_peer.py" hold "$HOME_DIR" > "$HOME_DIR/held" &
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
    [ "$status" -eq 0 ] || fail "the second start ended with status $status"
    wait_until 5 "the first window shown again without its tray icon" shown_without_icon
    wait_until 5 "the first window focused" focused
    one_window || fail "the window shown is not the first copy's alone"
    program_alive || fail "the first copy ended"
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
