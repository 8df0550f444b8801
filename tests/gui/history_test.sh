#!/usr/bin/env bash
# The title history with a real stream: Icecast fed by ffmpeg announces titles while the program plays it, and
# historie.csv must hold each of them once, as Python's csv module reads RFC 4180; the H key on the main window
# opens "Historie skladeb". Usage: history_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../integration/peers.sh"
source "$here/lib.sh"
trap cleanup_with_peers EXIT
HISTORY=$HOME_DIR/historie.csv

peers_init
start_pulse
start_icecast
start_source /radio "Testovací rádio"

"$PYTHON" "$TEST_SUPPORT/settings_file.py" write "$HOME_DIR/kantovar.ini" AutoRunRadio=1 CheckNewVersion=0 \
    "LastRName=Rádio Zkouška" "LastRQuality=128 kbps" "LastRUrl=http://127.0.0.1:$ICECAST_PORT/radio" \
    "ServiceHost=127.0.0.1:$(free_port)"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
start_zelvio "$ZELVIO"

# rows: the records of historie.csv after its header, one a line, fields joined by " | ", the time as its form.
rows() {
    "$PYTHON" - "$HISTORY" <<'PY'
import csv, re, sys
raw = open(sys.argv[1], "rb").read()
assert raw.startswith("Čas,Rádio,Kvalita,Titul\r\n".encode()), raw[:40]
assert raw.endswith(b"\r\n"), raw[-20:]
records = list(csv.reader(open(sys.argv[1], encoding="utf-8", newline="")))
for time, *rest in records[1:]:
    form = "yyyy-MM-dd HH:mm:ss" if re.fullmatch(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d", time) else time
    print(" | ".join([form] + rest))
PY
}
holds() { [ -f "$HISTORY" ] && [ "$(rows)" = "$1" ]; }

FIRST='yyyy-MM-dd HH:mm:ss | Rádio Zkouška | 128 kbps | Kabát, "Pohoda"'
wait_until 10 "the first title announced" set_title /radio UTF-8 'Kabát, "Pohoda"'
wait_until 15 "the first title in the history" holds "$FIRST"
set_title /radio WINDOWS-1250 "Žluťoučký kůň" || fail "the second title not announced"
wait_until 15 "the second title in the history" holds "$FIRST
yyyy-MM-dd HH:mm:ss | Rádio Zkouška | 128 kbps | Žluťoučký kůň"

xdotool windowactivate "$WIN" 2>/dev/null || true
wait_until 5 "the focus on the main window" eval '[ "$(xdotool getwindowfocus 2>/dev/null)" = "$WIN" ]'
xdotool key h
wait_until 5 "the history dialog after the H key" xdotool search --onlyvisible --name '^Historie skladeb$'
xdotool key Escape
wait_until 5 "the history dialog closed" eval '! xdotool search --onlyvisible --name "^Historie skladeb\$"'
echo "historie.csv:"
sed 's/^/  /' "$HISTORY"
