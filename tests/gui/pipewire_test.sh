#!/usr/bin/env bash
# The program on PipeWire, as on most desktops of today: it plays a local Icecast station through PipeWire's own
# interface (PipeWire runs its PulseAudio server beside it, which the program must not need), asks the graph for
# 0.3 s rather than libmpv's 20 ms, which would wake the program and PipeWire three times as often, and is heard.
# Usage: pipewire_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../integration/peers.sh"
source "$here/lib.sh"
trap cleanup_with_peers EXIT
on_failure() {
    local daemon
    for daemon in pipewire wireplumber pipewire-pulse; do sed "s/^/  $daemon: /" "$PEER_DIR/$daemon.log"; done
}

peers_init
start_pipewire
start_icecast
start_source /tone.mp3 "Rádio na PipeWire"
"$PYTHON" "$TEST_SUPPORT/settings_file.py" write "$HOME_DIR/kantovar.ini" AutoRunRadio=1 CheckNewVersion=0 \
    LastVolume=100 "LastRName=Rádio na PipeWire" "LastRQuality=128 kbps" \
    "LastRUrl=http://127.0.0.1:$ICECAST_PORT/tone.mp3" "ServiceHost=127.0.0.1:$(free_port)"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
start_session_bus
start_zelvio "$ZELVIO"

stream() { pw-dump 2>/dev/null | "$PYTHON" "$here/../integration/pipewire_stream.py" "$PID"; }
running() { [ "$(stream | cut -d' ' -f1)" = running ]; }
wait_until 15 "the program's stream running in PipeWire's graph" running
read -r state latency api < <(stream)
echo "the program's stream: $state, $latency ms asked for, through $api"
[ "$api" = pipewire ] || fail "the program plays through $api, not PipeWire's own interface"
[ "$latency" -ge 250 ] && [ "$latency" -le 350 ] || fail "the program asks PipeWire for $latency ms, not 300"
tone_heard || fail "no 440 Hz tone recorded from the sink"
echo "PASS: the program plays through PipeWire, asking for $latency ms, and is heard"
