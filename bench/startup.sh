#!/usr/bin/env bash
# Starts Zelvio and a minimal Qt Widgets program (one frameless 480x146 window) in turns under a private Xvfb and
# compares the time from exec to a mapped window and the memory after two idle seconds (resident and proportional,
# from /proc/PID/smaps_rollup). Medians over the runs; the start-up ratio is the median of the ratios within each round
# (both programs run back to back), which the machine's drift between rounds does not move; the ratios come last.
# Both run in a session with a D-Bus session bus of the bench's own, as on any desktop (where Qt's accessibility bridge
# and the media controls find one); BENCH_SESSION_BUS=0 runs without one, where libdbus tries to start a bus itself.
# Usage: bench/startup.sh [RUNS] (21 by default); builds into $ZELVIO_BUILD (default: build-bench). ZELVIO_PROGRAM names
# another zelvio executable to measure (e.g. one built from an earlier commit).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/support/lib.sh"
runs=${1:-21}
build=${ZELVIO_BUILD:-$root/build-bench}
program=${ZELVIO_PROGRAM:-$build/zelvio}

[ -f "$build/CMakeCache.txt" ] || (cd "$root" && cmake --preset bench -B "$build" >/dev/null)
cmake --build "$build" -j2 --target zelvio program_dir_data bench_minimal_window >/dev/null

work=$(mktemp -d)
xvfb=
bus=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    rm -rf "$work"
    true
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime" "$work/home"
cp -r "$build/skins" "$build/kantovar.def" "$work/home/"

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null &
xvfb=$!
exec 3>&-
wait_until 5 "Xvfb" test -s "$work/display"

unset DBUS_SESSION_BUS_ADDRESS
if [ "${BENCH_SESSION_BUS:-1}" != 0 ]; then
    dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" 2>/dev/null &
    bus=$!
    wait_until 5 "the session bus" test -s "$work/bus-address"
    export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus-address")"
    echo "session bus: the bench's own"
else
    echo "session bus: none"
fi

export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" ZELVIO_HOME="$work/home/"
"$PYTHON" "$root/bench/startup.py" "$runs" "$program" "$build/bench/bench_minimal_window"
