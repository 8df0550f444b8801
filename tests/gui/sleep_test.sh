#!/usr/bin/env bash
# The program through the computer's sleep and the network's return, with python-dbusmock's logind and
# NetworkManager on a private system bus, a loopback station whose connections the test controls, and PulseAudio
# with a null sink. A sleeping computer is played by logind's PrepareForSleep and a station connection that stays
# open and silent; the network's loss by a station that cuts its listeners off and closes each new connection.
# Usage: sleep_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../integration/peers.sh"
source "$here/lib.sh"
trap cleanup_with_peers EXIT
on_failure() { [ -z "${STATION_LOG:-}" ] || sed "s/^/  station: /" "$STATION_LOG"; }
step() { echo "--- $*"; }
now() { date +%s.%N; }
# within <seconds> <from> <to>: the second time is no later than that after the first.
within() { "$PYTHON" -c 'import sys; sys.exit(0 if float(sys.argv[3]) - float(sys.argv[2]) <= float(sys.argv[1]) else 1)' "$@"; }

peers_init
start_pulse

# --- the system bus with logind and NetworkManager
dbus-daemon --session --nofork --print-address=3 3>"$PEER_DIR/system-bus" 2>/dev/null &
PEER_PIDS+=($!)
wait_until 10 "the system bus" test -s "$PEER_DIR/system-bus"
SYSTEM_BUS=$(head -n1 "$PEER_DIR/system-bus")
system_bus() { gdbus call --address "$SYSTEM_BUS" "$@"; }
on_bus() { [ "$(system_bus --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
                --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null)" = "(true,)" ]; }
for template in logind networkmanager; do
    DBUS_SYSTEM_BUS_ADDRESS=$SYSTEM_BUS /usr/bin/python3 -m dbusmock --system --template "$template" \
        --logfile "$PEER_DIR/$template.log" >/dev/null 2>&1 &
    PEER_PIDS+=($!)
done
wait_until 10 "logind on the system bus" on_bus org.freedesktop.login1
wait_until 10 "NetworkManager on the system bus" on_bus org.freedesktop.NetworkManager
# The modes of the locks logind holds for Zelvio, sorted.
locks() {
    system_bus --dest org.freedesktop.login1 --object-path /org/freedesktop/login1 \
        --method org.freedesktop.login1.Manager.ListInhibitors | grep -oE "'sleep', 'Zelvio', '[^']*', '[a-z]+'" |
        grep -oE "[a-z]+'$" | tr -d "'" | sort | xargs
}
locks_are() { [ "$(locks)" = "$*" ]; }
inhibit_calls() { grep -cE " Inhibit \"sleep\" \"Zelvio\" \"[^\"]+\" \"(delay|block)\"$" "$PEER_DIR/logind.log" || true; }
prepare_for_sleep() {
    system_bus --dest org.freedesktop.login1 --object-path /org/freedesktop/login1 \
        --method org.freedesktop.DBus.Mock.EmitSignal org.freedesktop.login1.Manager PrepareForSleep b "[<$1>]" \
        >/dev/null
}
network_state() {
    system_bus --dest org.freedesktop.NetworkManager --object-path /org/freedesktop/NetworkManager \
        --method org.freedesktop.DBus.Mock.EmitSignal org.freedesktop.NetworkManager StateChanged u "[<uint32 $1>]" \
        >/dev/null
}

# --- the station: a 440 Hz tone at 128 kbit/s
ffmpeg -hide_banner -nostdin -loglevel error -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=10" -ac 2 \
    -c:a libmp3lame -b:a 128k -write_xing 0 -id3v2_version 0 "$PEER_DIR/tone.mp3"
STATION_PORT=$(free_port)
STATION_LOG=$PEER_DIR/station.log
: >"$STATION_LOG"
mkfifo "$PEER_DIR/station-commands"
"$PYTHON" "$here/../integration/controlled_station.py" "$STATION_PORT" "$PEER_DIR/tone.mp3" 16000 "$STATION_LOG" \
    <"$PEER_DIR/station-commands" &
PEER_PIDS+=($!)
exec 5>"$PEER_DIR/station-commands"
station() { echo "$1" >&5; }
# event_time <open|closed|refused> <connection number>: when the station saw it, or nothing.
event_time() { awk -v event="$1" -v number="$2" '$2 == event && $3 == number { print $1 }' "$STATION_LOG"; }
seen() { [ -n "$(event_time "$@")" ]; }
# open_after <connection number>: when the station next took a listener after that connection, or nothing.
open_after() { awk -v number="$1" '$2 == "open" && $3 > number { print $1; exit }' "$STATION_LOG"; }
count() { grep -c " $1 " "$STATION_LOG" || true; }
long_waits_refused() {
    awk '$2 == "refused" { if (last && $1 - last >= 1.8) n++; last = $1 } END { print n + 0 }' "$STATION_LOG"
}

# --- the program plays the last station at start, with the sleep-blocking option on
"$PYTHON" "$TEST_SUPPORT/settings_file.py" write "$HOME_DIR/kantovar.ini" AutoRunRadio=1 InhibitSleep=1 \
    CheckNewVersion=0 LastVolume=100 "LastRName=Spěší rádio" "LastRQuality=128 kbps" \
    "LastRUrl=http://127.0.0.1:$STATION_PORT/tone" "ServiceHost=127.0.0.1:$(free_port)"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
start_session_bus
mpris() { playerctl -p zelvio "$@" 2>/dev/null; }
says() { local want=$1; shift; [ "$("$@")" = "$want" ]; }

step "playing"
export DBUS_SYSTEM_BUS_ADDRESS=$SYSTEM_BUS
start_zelvio "$ZELVIO"
wait_until 10 "the station's first listener" seen open 1
wait_until 10 "both locks taken while it plays" locks_are block delay
wait_until 10 "MPRIS says Playing" says Playing mpris status

step "sleep"
station silent
asleep_at=$(now)
prepare_for_sleep true
wait_until 5 "the silent connection closed" seen closed 1
wait_until 5 "the delay lock let go of" locks_are block
closed_at=$(event_time closed 1)
within 2 "$asleep_at" "$closed_at" || fail "the connection closed $closed_at, the sleep came $asleep_at"
echo "the connection closed $(awk -v a="$asleep_at" -v b="$closed_at" 'BEGIN { printf "%.2f", b - a }') s after the word of sleep"
sleep 3
[ "$(count open)" -eq 1 ] && [ "$(count refused)" -eq 0 ] || fail "connections while asleep: $(cat "$STATION_LOG")"
says Playing mpris status || fail "asleep, MPRIS says $(mpris status)"

step "waking"
woke_at=$(now)
prepare_for_sleep false
wait_until 5 "a new connection" seen open 2
opened_at=$(event_time open 2)
within 2 "$woke_at" "$opened_at" || fail "the new connection came $opened_at, the wake $woke_at"
tone_heard || fail "no tone within five seconds of waking"
within 5 "$woke_at" "$(now)" || fail "the tone came more than five seconds after waking"
wait_until 5 "the delay lock taken again" locks_are block delay
[ "$(inhibit_calls)" -eq 3 ] || fail "Inhibit calls: $(grep Inhibit "$PEER_DIR/logind.log")"
says Playing mpris status || fail "awake, MPRIS says $(mpris status)"

step "the network lost and back"
station down
# FFmpeg tries again within a second or so by itself; the player's reopens wait one, two, four seconds. Two refusals
# that long after the one before, and the next reopen would wait four seconds at least.
wait_until 25 "two of the player's reopens refused" eval '[ "$(long_waits_refused)" -ge 2 ]'
sleep 0.8 # the last refusal judged: the player waits to reopen
station up
connected_at=$(now)
network_state 70
wait_until 8 "a connection after the network's return" eval '[ -n "$(open_after 2)" ]'
reopened_at=$(open_after 2)
within 1.5 "$connected_at" "$reopened_at" || fail "reopened $reopened_at, the network was back $connected_at"
sed "s/^/  station: /" "$STATION_LOG"
echo "reopened $(awk -v a="$connected_at" -v b="$reopened_at" 'BEGIN { printf "%.2f", b - a }') s after the network's return"

step "stop"
mpris stop
wait_until 5 "stopped" says Stopped mpris status
wait_until 5 "every lock let go of" locks_are ""
program_alive || fail "the program ended"
echo "OK: the station came back after sleep and after the network's return; the locks followed what played"
