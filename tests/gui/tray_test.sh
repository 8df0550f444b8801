#!/usr/bin/env bash
# With a notification area (trayer): minimizing hides the window and shows the icon, a double-click on the icon
# brings the window back and hides the icon, and closing from the icon's menu while minimized stores the
# minimized state. Usage: tray_test.sh <zelvio executable> <folder for screenshots>
set -euo pipefail
ZELVIO=$1
SHOTS=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$SHOTS"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"

start_tray
start_zelvio "$ZELVIO"


minimize
import -window root "$SHOTS/tray-minimized.png"
read -r IX IY <<< "$ICON"
xdotool mousemove "$IX" "$IY" click --repeat 2 --delay 80 1
wait_until 5 "the window back and the icon gone after a double-click on the icon" shown_without_icon

minimize
read -r IX IY <<< "$ICON"
WINDOWS=$(program_windows)
xdotool mousemove "$IX" "$IY" click 3
wait_until 5 "the tray menu" menu_open "$WINDOWS"
import -window root "$SHOTS/tray-menu.png"
xdotool key Up Return # the menu's last item: "Zavřít"
wait_for_exit 5 "closing from the tray menu"
grep -q '^ShowCmd=2' "$HOME_DIR/kantovar.ini" || fail "the minimized state was not stored"
echo "OK: minimized to the tray and back, closed from its menu"
