#!/usr/bin/env bash
# The main window and the selection dialog worked by keys alone (xdotool key), with a local Icecast station, a sound
# server and a session bus of the test's own: Enter opens the selection, its letters pick and start the station,
# Up raises the volume, Space stops and plays again, S toggles the size, Tab reaches the close button and Enter on
# it ends the program. Usage: keyboard_test.sh <zelvio executable> <folder for screenshots>
set -euo pipefail
ZELVIO=$1
SHOTS=$2
here=$(cd "$(dirname "$0")" && pwd)
root_dir=$(cd "$here/../.." && pwd)
source "$here/../integration/peers.sh"
source "$here/lib.sh"
mkdir -p "$SHOTS"
trap cleanup_with_peers EXIT

STATION="Klávesové rádio"
peers_init
start_pulse
start_icecast
start_source /klavesy "$STATION"
start_session_bus

# The catalogue: one station whose one quality is the running stream, its address scrambled as the program keeps it.
cat >"$PEER_DIR/catalogue.ini" <<INI
[$STATION]
Type=Pop
Count=1
Quality_1=128
URL_1=http://127.0.0.1:$ICECAST_PORT/klavesy
INI
"$PYTHON" "$root_dir/deploy/make_update.py" "$PEER_DIR/catalogue.ini" "$PEER_DIR/catalogue.html"
"$PYTHON" -c 'import sys; body = open(sys.argv[1], "rb").read().split(b"<BODY>")[1].split(b"</BODY>")[0]
open(sys.argv[2], "wb").write(body.lstrip(b"\r\n"))' "$PEER_DIR/catalogue.html" "$HOME_DIR/kantovar.def"
"$PYTHON" "$TEST_SUPPORT/settings_file.py" write "$HOME_DIR/kantovar.ini" CheckNewVersion=0 LastVolume=50 \
    "ServiceHost=127.0.0.1:$(free_port)"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"

mpris() { playerctl -p zelvio "$@" 2>/dev/null; }
says() { local want=$1; shift; [ "$("$@")" = "$want" ]; }
dialog_gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

start_zelvio "$ZELVIO"
focus "$WIN"
wait_until 10 "the program on the session bus" says Stopped mpris status

echo "--- Enter opens the selection; its letters pick the station and start it"
xdotool key Return
wait_until 10 "the selection dialog after Enter" dialog_up "Výběr rádia"
focus "$DIALOG"
xdotool key alt+r Home alt+s # "Seznam &rádií", its first station, "&Spustit"
wait_until 10 "the selection dialog closed" dialog_gone "Výběr rádia"
wait_until 20 "the station playing" says Playing mpris status
says "$STATION" mpris metadata xesam:artist || fail "another station plays: $(mpris metadata xesam:artist)"
tone_heard || fail "no tone came out of the sink"

echo "--- Up raises the volume by 5"
focus "$WIN"
xdotool key Up
wait_until 5 "the volume at 55" says 0.550000 mpris volume

echo "--- Space stops and plays again"
xdotool key space
wait_until 10 "stopped by Space" says Stopped mpris status
xdotool key space
wait_until 20 "playing again after Space" says Playing mpris status

echo "--- S toggles the size"
window_geometry
MAIN_HEIGHT=$HEIGHT
xdotool key s
other_height() { window_geometry; [ "$HEIGHT" != "$MAIN_HEIGHT" ]; }
wait_until 5 "another height after S" other_height
xdotool key s
back_height() { window_geometry; [ "$HEIGHT" = "$MAIN_HEIGHT" ]; }
wait_until 5 "the main height after S again" back_height

echo "--- Tab: the focus ring, then the close button and Enter on it"
picture_before=$(window_picture "$WIN")
xdotool key Tab
wait_until 5 "the focus ring drawn" eval '[ "$(window_picture "$WIN")" != "$picture_before" ]'
import -window "$WIN" "$SHOTS/focus-ring.png"
# Play, stop, settings, about, size, minimize, close: six more steps.
xdotool key Tab Tab Tab Tab Tab Tab Return
wait_for_exit 10 "Enter on the close button"
grep -aq "^LastVolume=55"$'\r'"\$" "$HOME_DIR/kantovar.ini" || fail "the volume was not kept: $(grep -a LastVolume "$HOME_DIR/kantovar.ini")"
