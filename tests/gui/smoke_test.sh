#!/usr/bin/env bash
# Starts the real program on the X display, checks that its window is mapped and drawn, closes it with its own
# close button and checks what it wrote. Usage: smoke_test.sh <zelvio executable> <folder for screenshots>
set -euo pipefail
ZELVIO=$1
SHOTS=$2
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }
mkdir -p "$SHOTS"
HOME_DIR=$(mktemp -d)
PID=
cleanup() { [ -n "$PID" ] && kill "$PID" 2>/dev/null; rm -rf "$HOME_DIR"; true; }
trap cleanup EXIT

export XDG_RUNTIME_DIR=$HOME_DIR/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
ZELVIO_HOME=$HOME_DIR "$ZELVIO" &
PID=$!

WIN=
for _ in $(seq 100); do
    WIN=$(xdotool search --onlyvisible --name '^Zelvio$' 2>/dev/null | head -n1) && [ -n "$WIN" ] && break
    sleep 0.1
done
[ -n "$WIN" ] || { echo "FAIL: no Zelvio window appeared"; exit 1; }
sleep 0.5 # let the first paint finish

xwininfo -id "$WIN" | grep -q "Map State: IsViewable" || { echo "FAIL: window not mapped"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$WIN")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$SHOTS/main-window.png"
COLOURS=$(convert "$SHOTS/main-window.png" -format %k info:)
[ "$COLOURS" -gt 20 ] || { echo "FAIL: window looks blank ($COLOURS colours)"; exit 1; }

grep -q '^LastLogin=' "$HOME_DIR/kantovar.ini" || { echo "FAIL: no LastLogin"; cat "$HOME_DIR/kantovar.ini"; exit 1; }
grep -q '^Skin=default' "$HOME_DIR/kantovar.ini" || { echo "FAIL: no Skin"; cat "$HOME_DIR/kantovar.ini"; exit 1; }

# The close button sits 8 pixels from the top, 16 wide, ending 7 pixels from the right edge.
xdotool mousemove $((X + WIDTH - 15)) $((Y + 16)) click 1
for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$PID" 2>/dev/null; then echo "FAIL: the close button did not end the program"; exit 1; fi
wait "$PID" || { echo "FAIL: the program ended with an error"; exit 1; }
PID=
grep -q '^NormalPos=' "$HOME_DIR/kantovar.ini" || { echo "FAIL: placement not stored"; exit 1; }
echo "OK: window ${WIDTH}x${HEIGHT} with $COLOURS colours, settings written"
