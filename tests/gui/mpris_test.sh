#!/usr/bin/env bash
# The desktop's media controls as playerctl drives them on a session bus of the test's own: status and metadata of
# the remembered station, play, volume, next and previous station, stop. Usage: mpris_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
source "$(dirname "$0")/lib.sh"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"

start_session_bus

# A remembered station on a loopback port where nothing listens, and a statistics service that refuses at once.
STREAM_PORT=$(free_port)
"$PYTHON" "$TEST_SUPPORT/settings_file.py" write "$HOME_DIR/kantovar.ini" LastVolume=40 "LastRName=Rádio Čas" \
    "LastRQuality=128 kbps" "LastRUrl=http://127.0.0.1:$STREAM_PORT/cas" "ServiceHost=127.0.0.1:$(free_port)"
# The catalogue as the selection dialog lists it: Beta, Rádio Čas (its 128 kbps second), Zet.
"$PYTHON" - "$HOME_DIR/kantovar.def" "$STREAM_PORT" <<'PY'
import sys
path, port = sys.argv[1], sys.argv[2]
def station(name, *qualities):
    lines = [f"[{name}]", "Type=Pop", f"Count={len(qualities)}"]
    for n, (rate, mount) in enumerate(qualities, 1):
        url = bytes(b ^ 0xA5 for b in f"http://127.0.0.1:{port}/{mount}".encode())
        lines += [f"Quality_{n}={rate}".encode("cp1250"), b"URL_" + str(n).encode() + b"=" + url]
    return b"".join((l if isinstance(l, bytes) else l.encode("cp1250")) + b"\r\n" for l in lines)
with open(path, "wb") as f:
    f.write(station("Zet", ("32", "zet")) + station("Rádio Čas", ("64", "cas64"), ("128", "cas"))
            + station("Beta", ("96", "beta")))
PY

start_zelvio "$ZELVIO"

mpris() { playerctl -p zelvio "$@"; }
# says <output> <command...>: the command prints exactly the output.
says() { local want=$1; shift; [ "$("$@" 2>&1)" = "$want" ]; }
show() { echo "\$ playerctl -p zelvio $*"; mpris "$@" 2>&1 | sed 's/^/  /'; }

wait_until 10 "playerctl finds the program stopped" says Stopped mpris status
show status
show metadata
METADATA=$(mpris metadata)
grep -qE '^zelvio +xesam:title +Rádio Čas$' <<<"$METADATA" || fail "title: $METADATA"
grep -qE '^zelvio +xesam:artist +Rádio Čas$' <<<"$METADATA" || fail "artist: $METADATA"
grep -qE "^zelvio +mpris:trackid +'/" <<<"$METADATA" || fail "track id: $METADATA"
! grep -q 'mpris:length' <<<"$METADATA" || fail "a live stream with a length: $METADATA"

show play
wait_until 10 "playing after play" says Playing mpris status
show status

show volume 0.3
wait_until 5 "volume 30 remembered" grep -q $'^LastVolume=30\r$' "$HOME_DIR/kantovar.ini"
show volume
says 0.300000 mpris volume || fail "volume reads $(mpris volume)"

# next_plays <command> <station> <quality> <mount>: after the command, the station plays and is the last station.
next_plays() {
    show "$1"
    wait_until 5 "$2 $3 after $1" says "$2" mpris metadata xesam:artist
    says "$3" mpris metadata xesam:comment || fail "after $1: $(mpris metadata)"
    says Playing mpris status || fail "after $1: $(mpris status)"
    wait_until 5 "$2 remembered after $1" "$PYTHON" "$TEST_SUPPORT/settings_file.py" holds "$HOME_DIR/kantovar.ini" \
        "LastRName=$2" "LastRQuality=$3" "LastRUrl=http://127.0.0.1:$STREAM_PORT/$4"
}
for property in CanGoNext CanGoPrevious; do
    says "(<true>,)" gdbus call --session --dest org.mpris.MediaPlayer2.zelvio --object-path /org/mpris/MediaPlayer2 \
        --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$property" ||
        fail "$property is not true"
done
next_plays next Zet "32 kbps" zet
next_plays next Beta "96 kbps" beta
next_plays next "Rádio Čas" "128 kbps" cas
next_plays previous Beta "96 kbps" beta

show stop
wait_until 5 "stopped after stop" says Stopped mpris status
show status
program_alive || fail "the program ended"
echo "OK: playerctl read status, metadata and volume, and played, set the volume, stepped through the stations and stopped"
