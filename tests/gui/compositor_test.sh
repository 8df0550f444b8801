#!/usr/bin/env bash
# Under a compositing manager (xcompmgr) on an X server of the test's own, the window is drawn with an alpha channel:
# its corners and its hole, in the skin's transparent colour, show the green window behind it, neither black nor
# magenta, and the window is still dragged by its body.
# Usage: compositor_test.sh <zelvio executable> <screenshots>
set -euo pipefail
ZELVIO=$1
SHOTS=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$SHOTS"
XSERVER=
COMPOSITOR=
BACKDROP=
stop_display() {
    cleanup # the program first, while its display is still there
    for pid in "$BACKDROP" "$COMPOSITOR" "$XSERVER"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
}
trap stop_display EXIT

# A display of our own, so that no other test runs under this compositor; the server picks a free number.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$HOME_DIR/display" 2>/dev/null &
XSERVER=$!
wait_until 10 "the X server" test -s "$HOME_DIR/display"
export DISPLAY=:$(head -n1 "$HOME_DIR/display")
xcompmgr 2>/dev/null &
COMPOSITOR=$!
# xcompmgr paints the root in its own grey where no root picture is set: a plain green window is the background.
convert -size 800x600 xc:'#2e8b57' "$HOME_DIR/green.png"
display -geometry +0+0 -title backdrop "$HOME_DIR/green.png" 2>/dev/null &
BACKDROP=$!
wait_until 10 "the green backdrop" eval 'xdotool search --onlyvisible --name "^backdrop$"'

holey_skin "rectangle 0,0 19,19 rectangle 100,20 139,49" "rectangle 200,6 219,17"
start_zelvio "$ZELVIO"
xwininfo -id "$WIN" | grep -q 'Depth: 32' || fail "no alpha channel: $(xwininfo -id "$WIN" | grep Depth)"

# shows <what> <colour> <points...>: the screen has that colour at these window coordinates.
shows() {
    local what=$1 want=$2 point seen
    shift 2
    for point in "$@"; do
        read -r px py <<<"$point"
        seen=$(convert "$SHOT" -format "%[pixel:p{$((X + px)),$((Y + py))}]" info:)
        [ "$seen" = "$want" ] || fail "$what at $point shows $seen, not $want"
    done
}
composited() {
    SHOT=$SHOTS/compositor.png
    import -window root "$SHOT"
    [ "$(convert "$SHOT" -format "%[pixel:p{$X,$Y}]" info:)" = "srgb(46,139,87)" ]
}
wait_until 5 "the green behind the window's corner" composited
shows "the corner" "srgb(46,139,87)" "0 0" "19 19"
shows "the hole" "srgb(46,139,87)" "100 20" "139 49"
shows "the body" "srgb(48,80,160)" "20 0" "0 20" "60 40" "140 50"

# Dragged by the body (clear of the built-in places of buttons and texts), the window follows the mouse.
before_x=$X before_y=$Y
xdotool mousemove $((X + 250)) $((Y + 30)) mousedown 1
for step in 1 2 3 4 5; do # one step at a time: each moves the window before the next is measured in it
    sleep 0.1
    xdotool mousemove_relative 10 6
done
xdotool mouseup 1
moved() { window_geometry; [ "$X" -eq $((before_x + 50)) ] && [ "$Y" -eq $((before_y + 30)) ]; }
wait_until 5 "the window dragged by 50, 30" moved
wait_until 5 "the green behind the dragged window's corner" composited
echo "OK: corners and hole show the window behind, the body is opaque, the window follows a drag"
