#!/usr/bin/env bash
# Starts the real program on the X display, checks that its window is mapped and drawn, closes it with its own
# close button and checks what it wrote. Usage: smoke_test.sh <zelvio executable> <folder for screenshots>
set -euo pipefail
ZELVIO=$1
SHOTS=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$SHOTS"
# The program folder as a user's first start finds it: the shipped skins, no settings yet.
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
start_zelvio "$ZELVIO"

import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$SHOTS/main-window.png"
COLOURS=$(convert "$SHOTS/main-window.png" -format %k info:)
[ "$COLOURS" -gt 20 ] || fail "window looks blank ($COLOURS colours)"

# The program's icon follows the first picture, for the taskbar and the window switcher.
has_icon() { xprop -id "$WIN" _NET_WM_ICON | grep -q 'Icon (64 x 64)'; }
wait_until 5 "the window's icon" has_icon

grep -q '^LastLogin=' "$HOME_DIR/kantovar.ini" || fail "no LastLogin: $(cat "$HOME_DIR/kantovar.ini")"
grep -q '^Skin=default' "$HOME_DIR/kantovar.ini" || fail "no Skin: $(cat "$HOME_DIR/kantovar.ini")"

# Press the close button where the skin put it.
read -r LEFT TOP BWIDTH BHEIGHT < <(control_place "$HOME_DIR/skins/default/defskin.osw" KantovarMainForm SBClose)
xdotool mousemove $((X + LEFT + BWIDTH / 2)) $((Y + TOP + BHEIGHT / 2)) click 1
wait_for_exit 5 "the close button"
grep -q '^NormalPos=' "$HOME_DIR/kantovar.ini" || fail "placement not stored"
echo "OK: window ${WIDTH}x${HEIGHT} with $COLOURS colours, settings written"
