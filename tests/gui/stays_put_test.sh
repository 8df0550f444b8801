#!/usr/bin/env bash
# The window stays where the user drags it: started at its stored place, dragged by its top label, it keeps the new
# place when it gets the focus back from another program, when its about dialog closes and when it comes back from
# the tray; the close stores the new place. There is no window manager: the focus is handed over with xdotool, and
# each check waits for a click that the program has to handle after the focus came back.
# Usage: stays_put_test.sh <zelvio executable> <folder for screenshots>
set -euo pipefail
ZELVIO=$1
SHOTS=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$SHOTS"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
LAYOUT=$HOME_DIR/skins/default/defskin.osw
OTHER=
stop_other() { [ -z "$OTHER" ] || kill "$OTHER" 2>/dev/null || true; }
trap 'stop_other; cleanup' EXIT

printf '[SETTINGS]\r\nCheckNewVersion=0\r\n[KantovarForm]\r\nShowCmd=1\r\nNormalPos=200,150,600,250\r\nPixelsPerInch=96\r\n' \
    > "$HOME_DIR/kantovar.ini"
start_tray
start_zelvio "$ZELVIO"
[ "$X,$Y" = "200,150" ] || fail "started at $X,$Y instead of the stored 200,150"
focus "$WIN"

# press <control>: clicks the middle of a control of the main size where the window is now.
press() {
    local left top width height
    read -r left top width height < <(control_place "$LAYOUT" KantovarMainForm "$1")
    window_geometry
    xdotool mousemove $((X + left + width / 2)) $((Y + top + height / 2)) click 1
}
# still_at <place> <when>: the window is at the place it was dragged to, checked while the about dialog, which the
# program opened after it handled the focus coming back, is up; the dialog is closed again.
still_at() {
    press SBAbout
    wait_until 5 "the about dialog $2" dialog_up "Informace o programu"
    window_geometry
    [ "$X,$Y" = "$1" ] || fail "the window moved to $X,$Y $2 (dragged to $1)"
    focus "$DIALOG"
    xdotool key Escape
    wait_until 5 "the about dialog closed" eval '! dialog_up "Informace o programu"'
}

# Dragged by the top label, in steps as a hand moves.
read -r LEFT TOP LWIDTH LHEIGHT < <(control_place "$LAYOUT" KantovarMainForm TopLabel)
GRAB_X=$((X + LEFT + LWIDTH / 2))
GRAB_Y=$((Y + TOP + LHEIGHT / 2))
xdotool mousemove "$GRAB_X" "$GRAB_Y" mousedown 1
for step in 1 2 3 4; do
    xdotool mousemove $((GRAB_X + 20 * step)) $((GRAB_Y + 15 * step))
    sleep 0.05
done
xdotool mouseup 1
moved() { window_geometry; [ "$X,$Y" = "280,210" ]; }
wait_until 5 "the window dragged to 280,210" moved

xmessage -geometry +650+500 "Jiný program" &
OTHER=$!
other_window() { OTHER_WIN=$(xdotool search --onlyvisible --class "^Xmessage$" 2>/dev/null | head -n1) && [ -n "$OTHER_WIN" ]; }
wait_until 5 "another program's window" other_window
focus "$OTHER_WIN"
# Qt lets its window go inactive only when no window of its own takes the focus back within a moment.
sleep 1
focus "$WIN"
still_at 280,210 "after coming back from another program"

focus "$WIN"
still_at 280,210 "after its own about dialog closed"

minimize
read -r IX IY <<< "$ICON"
xdotool mousemove "$IX" "$IY" click --repeat 2 --delay 80 1
wait_until 5 "the window back from the tray" shown_without_icon
focus "$WIN"
still_at 280,210 "after coming back from the tray"
import -window root "$SHOTS/stays-put.png"

press SBClose
wait_for_exit 5 "the close button"
grep -q $'^NormalPos=280,210,' "$HOME_DIR/kantovar.ini" ||
    fail "the dragged place was not stored: $(grep NormalPos "$HOME_DIR/kantovar.ini")"
echo "OK: dragged to 280,210 and kept there through another program, the about dialog and the tray"
