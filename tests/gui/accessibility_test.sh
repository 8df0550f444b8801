#!/usr/bin/env bash
# The program as a screen reader sees it: on a session bus of the test's own with the accessibility bus started,
# accessibility_reader.py walks the program's tree through the AT-SPI registry, checks the roles, names and values
# of its controls and what is announced while a station (that cannot be reached) is tried, sets the volume and
# presses the play button through its action. Usage: accessibility_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
LAUNCHER=/usr/libexec/at-spi-bus-launcher
source "$(dirname "$0")/lib.sh"
[ -x "$LAUNCHER" ] || { echo "no $LAUNCHER (at-spi2-core)"; exit 77; }
"$PYTHON" -c 'import pyatspi' 2>/dev/null || { echo "no pyatspi for $PYTHON (python3-pyatspi)"; exit 77; }

A11Y_BUS=
stop_all() {
    [ -z "$A11Y_BUS" ] || kill "$A11Y_BUS" 2>/dev/null || true
    cleanup
}
trap stop_all EXIT
start_session_bus
"$LAUNCHER" --launch-immediately >"$HOME_DIR/a11y-bus.log" 2>&1 &
A11Y_BUS=$!
a11y_bus_up() { gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress; }
wait_until 10 "the accessibility bus" a11y_bus_up

"$PYTHON" "$TEST_SUPPORT/settings_file.py" write "$HOME_DIR/kantovar.ini" AutoRunRadio=1 CheckNewVersion=0 \
    LastVolume=40 "LastRName=Rádio Nikde" "LastRQuality=128 kbps" "LastRUrl=http://127.0.0.1:$(free_port)/radio" \
    "ServiceHost=127.0.0.1:$(free_port)"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_zelvio "$ZELVIO"

"$PYTHON" "$(dirname "$0")/accessibility_reader.py" "$PID" 40 || fail "the screen reader's view (above)"
"$PYTHON" "$TEST_SUPPORT/settings_file.py" holds "$HOME_DIR/kantovar.ini" LastVolume=47 ||
    fail "the volume set by the reader not kept"
