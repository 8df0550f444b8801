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

trayer --edge top --align right --widthtype pixel --width 120 --height 28 >/dev/null 2>&1 &
TRAYER=$!
trap 'cleanup; kill $TRAYER 2>/dev/null' EXIT
trayer_up() { xdotool search --class trayer >/dev/null 2>&1; }
wait_until 5 "the notification area" trayer_up
start_zelvio "$ZELVIO"

# tray_icon: prints the centre of the program's mapped icon in the notification area, or nothing.
tray_icon() {
    xwininfo -root -tree | awk -v main="$(printf '0x%x' "$WIN")" '
        /"Zelvio": \("zelvio" "Zelvio"\)/ && $1 != main {
            split($(NF-1), size, /[x+]/); split($NF, at, /\+/); print at[2] + int(size[1] / 2), at[3] + int(size[2] / 2)
        }' | while read -r cx cy; do
        [ "$cx" -gt 0 ] && echo "$cx $cy"
    done | head -n1
}
visible() { xdotool search --onlyvisible --name '^Zelvio$' >/dev/null 2>&1; }
hidden_with_icon() { ! visible && ICON=$(tray_icon) && [ -n "$ICON" ]; }
shown_without_icon() { visible && [ -z "$(tray_icon)" ]; }
# menu_open <windows before>: the program has mapped one more window (the tray menu).
program_windows() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | wc -l; }
menu_open() { [ "$(program_windows)" -gt "$1" ]; }
minimize() {
    read -r LEFT TOP BWIDTH BHEIGHT < <(control_place "$HOME_DIR/skins/default/defskin.osw" KantovarMainForm SBMinimize)
    xdotool mousemove $((X + LEFT + BWIDTH / 2)) $((Y + TOP + BHEIGHT / 2)) click 1
    wait_until 5 "the window hidden and an icon in the notification area" hidden_with_icon
}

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
grep -q '^ShowCmd=2' "$HOME_DIR/kantovar.ini" || { echo "FAIL: the minimized state was not stored"; exit 1; }
echo "OK: minimized to the tray and back, closed from its menu"
