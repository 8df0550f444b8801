#!/usr/bin/env bash
# Applies a skin whose pictures have a hole of the transparent colour and checks on the real X display that the
# window's outline is cut there, in main and in slim size. Usage: outline_test.sh <zelvio executable> <screenshots>
set -euo pipefail
ZELVIO=$1
SHOTS=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$SHOTS"

# Pictures with a magenta hole; the hole is the transparent colour.
holey_skin "rectangle 100,20 139,49" "rectangle 200,6 219,17"

start_zelvio "$ZELVIO"

# pixel X Y: the colour on screen at window coordinates X, Y.
pixel() { convert "$SHOT" -format "%[pixel:p{$((X + $1)),$((Y + $2))}]" info:; }
height_is() { window_geometry; [ "$HEIGHT" -eq "$1" ]; }
# hole_cut <point inside the hole> <point on the picture>: the screen shows something else than the picture in the
# hole, and not the transparent colour.
hole_cut() {
    import -window root "$SHOT"
    HOLE=$(pixel $1)
    BODY=$(pixel $2)
    [ "$BODY" != "$HOLE" ] && case "$HOLE" in *magenta*|*"255,0,255"*) false ;; esac
}
check() { # size, point inside the hole, point on the picture, expected height
    wait_until 5 "$1 size $4 pixels high" height_is "$4"
    SHOT=$SHOTS/outline-$1.png
    wait_until 5 "the outline of the $1 size cut at the hole" hole_cut "$2" "$3"
    echo "$1: hole $HOLE, body $BODY"
}
check main "120 35" "60 35" 80
xdotool mousemove $((X + 275)) $((Y + 65)) click 1
check slim "210 12" "100 12" 24
echo "OK: outline cut in both sizes"
