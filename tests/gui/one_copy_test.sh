#!/usr/bin/env bash
# Two starts on one program folder: the second brings the first copy's window back from the tray and to the front,
# maps no window of its own and ends with 0. Usage: one_copy_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
source "$(dirname "$0")/lib.sh"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"

start_tray
start_zelvio "$ZELVIO"
FIRST=$WIN
minimize

SECOND_START=$(date +%s%N)
ZELVIO_HOME=$HOME_DIR timeout 10 "$ZELVIO" || fail "the second start ended with status $?"
echo "the second start ended after $(( ($(date +%s%N) - SECOND_START) / 1000000 )) ms"

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$FIRST" ]; }
wait_until 5 "the first window shown again without its tray icon" shown_without_icon
wait_until 5 "the first window focused" focused
zelvio_window
[ "$WIN" = "$FIRST" ] || fail "the window shown is not the first copy's"
COUNT=$(xdotool search --onlyvisible --name '^Zelvio$' | wc -l)
[ "$COUNT" -eq 1 ] || fail "$COUNT Zelvio windows are shown"
program_alive || fail "the first copy ended"
echo "OK: the second start brought the first window back and ended"
