#!/usr/bin/env bash
# The station directory through the real program: the fake directory on 127.0.0.1 finds one station whose address is
# a live Icecast stream. Keys open "Hledat rádio" from the selection dialog, search, play the result as a preview
# (sound recorded from the null sink, the click counted by the directory) and add it to the catalogue, whose bytes
# are then checked; the preview is never the last station, neither in kantovar.ini nor as MPRIS shows it when
# stopped. Usage: directory_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../integration/peers.sh"
source "$here/lib.sh"
trap cleanup_with_peers EXIT
step() { echo "--- $*"; }
UUID=5e1f0a2b-0000-4000-8000-00000000cafe # the fake's station for the name "zive"

peers_init
on_failure() {
    echo "directory requests:"
    sed 's/^/  /' "$PEER_DIR/requests.log" 2>/dev/null || true
}
start_pulse
start_icecast
start_source /zelva.mp3 "Želví vysílač"
STREAM="http://127.0.0.1:$ICECAST_PORT/zelva.mp3"

DIRECTORY_PORT=$(free_port)
touch "$PEER_DIR/requests.log"
DIRECTORY_STREAM_URL=$STREAM "$PYTHON" "$TEST_SUPPORT/fake_directory.py" "$DIRECTORY_PORT" \
    "$here/../services/directory" "$PEER_DIR/requests.log" >"$PEER_DIR/directory.log" 2>&1 &
PEER_PIDS+=($!)
wait_until 10 "the fake directory" grep -q "^port" "$PEER_DIR/directory.log"

# No last station: the play button then opens the selection dialog, and any LastR* line later is the preview's.
"$PYTHON" "$TEST_SUPPORT/settings_file.py" write "$HOME_DIR/kantovar.ini" AutoRunRadio=0 CheckNewVersion=0 \
    "ServiceHost=127.0.0.1:$(free_port)" "DirectoryHost=127.0.0.1:$DIRECTORY_PORT"
"$PYTHON" - "$HOME_DIR/kantovar.def" <<'PY'
import sys
url = bytes(b ^ 0xA5 for b in b"http://127.0.0.1:9/zkouska")
open(sys.argv[1], "wb").write("[Rádio Zkouška]\r\nType=Pop\r\nCount=1\r\nQuality_1=64\r\n".encode("cp1250")
                              + b"URL_1=" + url + b"\r\n")
PY
cp "$HOME_DIR/kantovar.def" "$PEER_DIR/catalogue.before"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
LAYOUT=$HOME_DIR/skins/default/defskin.osw

# played: "Přehrát" pressed, the directory counts the click. Until the results are in there is nothing to play, and
# the key does nothing; waiting for the dialog's picture to settle instead failed while the name field's cursor
# blinked.
played() {
    xdotool key alt+p
    sleep 0.5
    requested "/json/url/$UUID"
}
mpris() { playerctl -p zelvio "$@" 2>/dev/null; }
says() { local want=$1; shift; [ "$("$@")" = "$want" ]; }
requested() { grep -qF "$1" "$PEER_DIR/requests.log"; }

step "the selection dialog from the play button"
start_session_bus
start_zelvio "$ZELVIO"
window_geometry
read -r LEFT TOP BWIDTH BHEIGHT < <(control_place "$LAYOUT" KantovarMainForm SBPlay)
xdotool mousemove $((X + LEFT + BWIDTH / 2)) $((Y + TOP + BHEIGHT / 2)) click 1
wait_until 10 "the selection dialog" dialog_up "Výběr rádia"
focus "$DIALOG"

step "search the directory"
xdotool key alt+h
wait_until 10 "the search dialog after Alt+H" dialog_up "Hledat rádio"
SEARCH=$DIALOG
focus "$SEARCH"
# The name field has the focus; Enter searches.
xdotool type --delay 50 zive
xdotool key Return
wait_until 10 "the search request" requested "/json/stations/search?name=zive&"

step "play the result as a preview"
wait_until 10 "the result played, its click counted by the directory" played
wait_until 20 "the tone from the null sink" tone_heard
wait_until 10 "MPRIS naming the preview" says "Želví vysílač" mpris metadata xesam:artist

step "add it to the catalogue"
xdotool key alt+k
added() { ! cmp -s "$HOME_DIR/kantovar.def" "$PEER_DIR/catalogue.before"; }
wait_until 10 "the catalogue written" added
"$PYTHON" - "$PEER_DIR/catalogue.before" "$HOME_DIR/kantovar.def" "$STREAM" <<'PY' || fail "the catalogue's bytes"
import sys
before, after, stream = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read(), sys.argv[3]
name = "Želví vysílač".encode("cp1250")
stars = b"*" * 20 + b" "
# The marker ends in a blank, so the writer quotes it to keep that blank when read back.
lines = [b"[" + name + b"]", b'Sel="' + stars + name + stars + b'"', "Type=pop,mluvené slovo".encode("cp1250"),
         b"Country=CZ", b"WWWUrl=https://zelva.example/", b"Quality_1=128 MP3",
         b"URL_1=" + bytes(b ^ 0xA5 for b in stream.encode()), b"Count=1"]
want = before + b"".join(line + b"\r\n" for line in lines)
if after != want:
    print("want:", want, "\nhave:", after, file=sys.stderr)
    sys.exit(1)
PY

step "close"
xdotool key Escape
wait_until 5 "the search dialog closed" eval '! xdotool search --onlyvisible --name "^Hledat rádio\$"'
xdotool key Escape
wait_until 5 "the selection dialog closed" eval '! xdotool search --onlyvisible --name "^Výběr rádia\$"'
# Stopped, the program shows its last station; the preview was none.
mpris stop
wait_until 10 "stopped by playerctl" says Stopped mpris status
artist=$(mpris metadata xesam:artist || true)
[ "$artist" != "Želví vysílač" ] || fail "the preview became the last station"
window_geometry
read -r LEFT TOP BWIDTH BHEIGHT < <(control_place "$LAYOUT" KantovarMainForm SBClose)
xdotool mousemove $((X + LEFT + BWIDTH / 2)) $((Y + TOP + BHEIGHT / 2)) click 1
wait_for_exit 10 "the close button"
! LC_ALL=C grep -aq '^LastR' "$HOME_DIR/kantovar.ini" || fail "the preview was remembered: $(cat -v "$HOME_DIR/kantovar.ini")"
"$PYTHON" "$TEST_SUPPORT/settings_file.py" holds "$HOME_DIR/kantovar.ini" "DirectoryHost=127.0.0.1:$DIRECTORY_PORT" ||
    fail "kantovar.ini lost its DirectoryHost: $(cat -v "$HOME_DIR/kantovar.ini")"
echo "OK: found, played with sound and a counted click, added to the catalogue, and not remembered as the last station"
