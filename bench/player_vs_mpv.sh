#!/usr/bin/env bash
# Plays the same local stream with Zelvio's player core and with the mpv command-line player side by side, both into
# a PulseAudio null sink, and compares the CPU time and the peak memory of the two processes.
# Usage: bench/player_vs_mpv.sh [SECONDS] (60 by default); builds into $ZELVIO_BUILD (default: build-bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/integration/peers.sh"
seconds=${1:-60}
build=${ZELVIO_BUILD:-$root/build-bench}

[ -f "$build/CMakeCache.txt" ] || (cd "$root" && cmake --preset bench -B "$build" >/dev/null)
cmake --build "$build" -j2 --target bench_player >/dev/null

trap stop_peers EXIT
peers_init
start_pulse
start_icecast
start_source /bench.mp3 "Zelvio bench"
set_title /bench.mp3 UTF-8 "Benchmark"
url="http://127.0.0.1:$ICECAST_PORT/bench.mp3"

"$PYTHON" "$root/bench/player_vs_mpv.py" "$seconds" "$url" "$build/bench/bench_player"
