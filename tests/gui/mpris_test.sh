#!/usr/bin/env bash
# The desktop's media controls as playerctl drives them on a session bus of the test's own: status and metadata of
# the remembered station, play, volume, stop. Usage: mpris_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
source "$(dirname "$0")/lib.sh"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"

start_session_bus

# A remembered station on a loopback port where nothing listens, and a statistics service that refuses at once.
STREAM_PORT=$(free_port)
"$PYTHON" "$TEST_SUPPORT/settings_file.py" write "$HOME_DIR/kantovar.ini" LastVolume=40 "LastRName=Rádio Čas" \
    "LastRQuality=128 kbps" "LastRUrl=http://127.0.0.1:$STREAM_PORT/cas" "ServiceHost=127.0.0.1:$(free_port)"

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

show stop
wait_until 5 "stopped after stop" says Stopped mpris status
show status
program_alive || fail "the program ended"
echo "OK: playerctl read status, metadata and volume, and played, set the volume and stopped"
