#!/usr/bin/env bash
# Whatever the user does last wins while the statistics service is slow. The built program plays a real stream
# (Icecast fed by ffmpeg, PulseAudio with a null sink) and reports each start to a loopback service that takes 3 s to
# answer; MPRIS on a session bus of the test's own drives it. Checked: a stop during the wait, a burst of 1,000 Play
# and Stop calls, and a close during the wait. What plays is read from PulseAudio, not from the program.
# Usage: slow_service_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../integration/peers.sh"
source "$here/lib.sh"
finish() {
    set +e # stopping what is already gone is no failure of the test
    cleanup
    stop_peers
    true
}
trap finish EXIT
step() { echo "--- $*"; }

peers_init
start_pulse
start_icecast
start_source /pomale.mp3 "Pomalé rádio"
STREAM="http://127.0.0.1:$ICECAST_PORT/pomale.mp3"
SERVICE_PORT=$(free_port)
REQUESTS=$PEER_DIR/requests
mkdir -p "$REQUESTS"
ZELVIO_STAT_DELAY=3 "$PYTHON" "$here/../integration/recording_server.py" "$SERVICE_PORT" "$REQUESTS" &
PEER_PIDS+=($!)
wait_until 5 "the service" test -e "$REQUESTS/ready"
start_session_bus

"$PYTHON" "$TEST_SUPPORT/settings_file.py" write "$HOME_DIR/kantovar.ini" CheckNewVersion=0 "LastRName=Pomalé rádio" \
    "LastRQuality=128 kbps" "LastRUrl=$STREAM" "ServiceHost=127.0.0.1:$SERVICE_PORT"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
start_zelvio "$ZELVIO"

mpris() { playerctl -p zelvio "$@" 2>/dev/null; }
# send <method>: calls it on the player without waiting for the answer, as a media key does.
send() {
    dbus-send --session --type=method_call --dest=org.mpris.MediaPlayer2.zelvio /org/mpris/MediaPlayer2 \
        "org.mpris.MediaPlayer2$1"
}
status_is() { [ "$(mpris status)" = "$1" ]; }
# Zelvio is the only client of the sound server.
sound_out() { [ -n "$(pactl list short sink-inputs)" ]; }
silent() { ! sound_out; }
reports() { find "$REQUESTS" -name '*.req' | wc -l; }
reported() { [ "$(reports)" -ge "$1" ]; }
answered() { [ "$(find "$REQUESTS" -name '*.answered' | wc -l)" -ge "$1" ]; }
# holds <seconds> <what> <command...>: the command keeps succeeding for that long.
holds() {
    local seconds=$1 what=$2
    local until=$((SECONDS + seconds))
    shift 2
    while [ "$SECONDS" -lt "$until" ]; do
        "$@" || fail "not so for $seconds s: $what (status $(mpris status), sound: $(pactl list short sink-inputs))"
        sleep 0.1
    done
}
stopped_and_silent() { status_is Stopped && silent && program_alive; }

wait_until 10 "MPRIS" status_is Stopped

step "Stop while the service has not answered the report"
send .Player.Play
wait_until 10 "the report sent" reported 1
send .Player.Stop
wait_until 10 "the service's answer" answered 1
holds 3 "stopped and silent once the service has answered" stopped_and_silent

step "1,000 Play and Stop calls in a burst, ending in Stop"
BURST=$(timeout 120 "$PYTHON" "$here/mpris_burst.py" 1000) || fail "the bus went unanswered"
[ "$BURST" = Stopped ] || fail "status after the burst: $BURST"
# The sound server lets go of the last stream a moment after the player closed it.
wait_until 5 "silence after the burst" stopped_and_silent
holds 4 "stopped and silent after the burst" stopped_and_silent
echo "reports sent during the burst: $(($(reports) - 1))"

step "Played again, then closed while the service has not answered"
before=$(reports)
mpris play
wait_until 10 "sound" sound_out
wait_until 10 "the report sent" reported $((before + 1))
send .Quit
wait_for_exit 2 "Quit during the wait"
grep -q $'^\\[KantovarForm\\]\r$' "$HOME_DIR/kantovar.ini" || fail "the window's place was not written"
echo "OK: the last action won each time, and the program closed at once"
