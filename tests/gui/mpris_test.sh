#!/usr/bin/env bash
# The desktop's media controls as playerctl drives them on a session bus of the test's own: status and metadata of
# the remembered station, play, volume, stop. Usage: mpris_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
source "$(dirname "$0")/lib.sh"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"

start_session_bus

# A remembered station on a loopback port where nothing listens, and a statistics service that refuses at once.
closed_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
STREAM_PORT=$(closed_port)
python3 - "$HOME_DIR/kantovar.ini" "http://127.0.0.1:$STREAM_PORT/cas" "$(closed_port)" <<'PY'
import sys
path, url, service_port = sys.argv[1:]
scrambled = bytes(b ^ 0xA5 for b in url.encode())
with open(path, "wb") as f:
    f.write(b"[SETTINGS]\r\nLastVolume=40\r\nLastRName=R\xe1dio \xc8as\r\nLastRQuality=128 kbps\r\nLastRUrl="
            + scrambled + b"\r\nServiceHost=127.0.0.1:" + service_port.encode() + b"\r\n")
PY

start_zelvio "$ZELVIO"

mpris() { playerctl -p zelvio "$@"; }
# says <output> <command...>: the command prints exactly the output.
says() { local want=$1; shift; [ "$("$@" 2>&1)" = "$want" ]; }
fail() { echo "FAIL: $*"; exit 1; }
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

show stop
wait_until 5 "stopped after stop" says Stopped mpris status
show status
program_alive || fail "the program ended"
echo "OK: playerctl read status, metadata and volume, and played, set the volume and stopped"
