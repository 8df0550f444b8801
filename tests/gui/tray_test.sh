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
for _ in $(seq 50); do xdotool search --class trayer >/dev/null 2>&1 && break; sleep 0.1; done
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
minimize() {
    read -r LEFT TOP BWIDTH BHEIGHT < <(control_place "$HOME_DIR/skins/default/defskin.osw" KantovarMainForm SBMinimize)
    xdotool mousemove $((X + LEFT + BWIDTH / 2)) $((Y + TOP + BHEIGHT / 2)) click 1
    sleep 1
    ! visible || { echo "FAIL: the window is still shown after minimizing"; exit 1; }
    ICON=$(tray_icon)
    [ -n "$ICON" ] || { echo "FAIL: no icon in the notification area"; exit 1; }
}

minimize
import -window root "$SHOTS/tray-minimized.png"
read -r IX IY <<< "$ICON"
xdotool mousemove "$IX" "$IY" click --repeat 2 --delay 80 1
sleep 1
visible || { echo "FAIL: a double-click on the icon did not bring the window back"; exit 1; }
[ -z "$(tray_icon)" ] || { echo "FAIL: the icon stayed after restoring"; exit 1; }

minimize
read -r IX IY <<< "$ICON"
xdotool mousemove "$IX" "$IY" click 3
sleep 0.7
import -window root "$SHOTS/tray-menu.png"
xdotool key Up Return # the menu's last item: "Zavřít"
for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$PID" 2>/dev/null; then echo "FAIL: closing from the tray menu did not end the program"; exit 1; fi
PID=
grep -q '^ShowCmd=2' "$HOME_DIR/kantovar.ini" || { echo "FAIL: the minimized state was not stored"; exit 1; }
echo "OK: minimized to the tray and back, closed from its menu"
