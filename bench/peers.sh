#!/usr/bin/env bash
# Zelvio beside the players a user would pick instead, on one local stream; or Zelvio alone on a long play.
#   bench/peers.sh [players [SECONDS]]   Zelvio, the mpv CLI, qmmp, audacious and goodvibes play the same 128 kbps
#                                        stream at once; CPU, private memory and context switches of each over
#                                        SECONDS (60 by default), and Zelvio's ratios against the goals; then whose
#                                        pages Zelvio's and the mpv CLI's private memory are, beside a bare Qt 6
#                                        window measured alone first.
#   bench/peers.sh long [MINUTES]        Zelvio alone on a 320 kbps stream whose title changes every 5 s, for
#                                        MINUTES (10 by default): its memory each minute, and its sound recorded
#                                        all along and checked for gaps in the tone.
#   bench/peers.sh pipewire [SECONDS]    Zelvio on PipeWire instead of PulseAudio, as on most desktops of today:
#                                        its CPU and context switches, and PipeWire's, over SECONDS (60 by
#                                        default); with ZELVIO_BEFORE each build plays alone in turn.
# Everything runs on 127.0.0.1 with peers of the bench's own: Icecast fed by ffmpeg, PulseAudio with a null sink for
# each player (or PipeWire with one), a private Xvfb and session bus. Builds into $ZELVIO_BUILD (default:
# build-bench); ZELVIO_PROGRAM names another zelvio executable to measure, ZELVIO_BEFORE one to run beside it in each
# mode (e.g. built from an earlier commit), for a before and after in the same run. Installs the other players with
# apt-get when they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELVIO_BUILD:-$root/build-bench}
program=${ZELVIO_PROGRAM:-$build/zelvio}
source "$root/scripts/lib/common.sh"
source "$root/tests/integration/peers.sh"
mode=${1:-players}
case $mode in
    players) length=${2:-60} bitrate=128k ;;
    long) length=${2:-10} bitrate=320k ;;
    pipewire) length=${2:-60} bitrate=128k ;;
    *) echo "usage: $0 [players [SECONDS] | long [MINUTES] | pipewire [SECONDS]]" >&2; exit 2 ;;
esac

install_missing xvfb dbus-daemon pulseaudio pulseaudio-utils icecast2 ffmpeg curl mpv qmmp audacious goodvibes \
    pipewire pipewire-bin wireplumber pipewire-pulse
[ -f "$build/CMakeCache.txt" ] || (cd "$root" && cmake --preset bench -B "$build" >/dev/null)
cmake --build "$build" -j2 --target zelvio program_dir_data bench_minimal_window >/dev/null

xvfb=
bus=
cleanup() {
    set +e
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    stop_peers
    true
}
trap cleanup EXIT
peers_init
mkdir -m 700 "$PEER_DIR/home" "$PEER_DIR/runtime"
export XDG_RUNTIME_DIR="$PEER_DIR/runtime"
if [ "$mode" = pipewire ]; then
    start_pipewire
    export PIPEWIRE_PID
else
    start_pulse
fi
start_icecast
start_source /bench.mp3 "Zelvio bench" "$bitrate"
set_title /bench.mp3 UTF-8 "Benchmark"

# The players' windows, buses, settings and program folders are the bench's own.
exec 3>"$PEER_DIR/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null &
xvfb=$!
exec 3>&-
wait_until 10 "the display" test -s "$PEER_DIR/display"
dbus-daemon --session --nofork --print-address=3 3>"$PEER_DIR/bus-address" >/dev/null 2>&1 &
bus=$!
wait_until 10 "the session bus" test -s "$PEER_DIR/bus-address"
cp -r "$build/skins" "$PEER_DIR/home/"
DISPLAY=":$(head -n1 "$PEER_DIR/display")"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$PEER_DIR/bus-address")
export DISPLAY DBUS_SESSION_BUS_ADDRESS
export HOME="$PEER_DIR/home" XDG_CONFIG_HOME="$PEER_DIR/home/.config"
export QT_QPA_PLATFORM=xcb

"$PYTHON" "$root/bench/peers.py" "$mode" "$length" "http://127.0.0.1:$ICECAST_PORT/bench.mp3" "$program" \
    "$build/bench/bench_minimal_window" "${ZELVIO_BEFORE:-}"
