#!/usr/bin/env bash
# Under weston (headless, Debian's), through XWayland and natively on Wayland: the program starts, answers on MPRIS,
# and the corners and the hole of its skin, in the transparent colour, show weston's green background in weston's
# own screenshot, neither black nor magenta. Natively it says once that the stored place is not used.
# Usage: weston_test.sh <zelvio executable> <screenshots>
set -euo pipefail
ZELVIO=$1
SHOTS=$2
source "$(dirname "$0")/lib.sh"
command -v weston >/dev/null && command -v Xwayland >/dev/null || { echo "no weston or Xwayland"; exit 77; }
mkdir -p "$SHOTS"
WESTON=
stop_weston() {
    cleanup
    [ -n "$WESTON" ] || return 0
    local children
    children=$(pgrep -P "$WESTON" || true) # XWayland may outlive a weston that is ended
    kill "$WESTON" $children 2>/dev/null || true
}
trap stop_weston EXIT

start_session_bus
holey_skin "rectangle 0,0 19,19 rectangle 100,20 139,49" "rectangle 200,6 219,17"
printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xff2e8b57\npanel-position=none\n' >"$HOME_DIR/weston.ini"
# --debug lets any client take a screenshot.
weston --backend=headless-backend.so --use-pixman --width=800 --height=600 --socket=zelvio-test --xwayland \
    --config="$HOME_DIR/weston.ini" --debug >"$HOME_DIR/weston.log" 2>&1 &
WESTON=$!
on_failure() { tail -n 20 "$HOME_DIR/weston.log"; }
export WAYLAND_DISPLAY=zelvio-test
wait_until 10 "weston and its X server" grep -q 'xserver listening on display' "$HOME_DIR/weston.log"
XWAYLAND_DISPLAY=:$(grep -o 'xserver listening on display :[0-9]*' "$HOME_DIR/weston.log" | grep -o '[0-9]*$')

# screenshot <file>: weston's picture of its output; BODY is where the skin's slate blue is on it.
screenshot() {
    rm -rf "$HOME_DIR/shot" && mkdir "$HOME_DIR/shot"
    (cd "$HOME_DIR/shot" && weston-screenshooter) && mv "$HOME_DIR"/shot/*.png "$1"
    BODY=$(convert "$1" -fill black +opaque 'srgb(48,80,160)' -format '%@' info:)
    [ "${BODY%%+*}" = 300x80 ]
}
# background_at <file> <x> <y>: the pixel at window coordinates is weston's green, maybe under the window's shadow.
background_at() {
    local left top rgb
    IFS=+ read -r _ left top <<<"$BODY"
    rgb=$(convert "$1" -format "%[fx:int(255*p{$((left + $2)),$((top + $3))}.r)] %[fx:int(255*p{$((left + $2)),$((top + $3))}.g)] %[fx:int(255*p{$((left + $2)),$((top + $3))}.b)]" info:)
    read -r r g b <<<"$rgb"
    [ "$g" -gt $((r + 20)) ] && [ "$g" -gt $((b + 20)) ] || fail "at $2,$3 the window shows $rgb, not the background"
}
# run <name> <environment...>: starts the program, checks MPRIS and the corners, stops it.
run() {
    local name=$1 shot=$SHOTS/weston-$1.png
    shift
    env "$@" ZELVIO_HOME="$HOME_DIR" "$ZELVIO" 2>"$HOME_DIR/$name.log" &
    PID=$!
    wait_until 15 "$name: playerctl finds the program stopped" eval '[ "$(playerctl -p zelvio status)" = Stopped ]'
    wait_until 10 "$name: the skin on weston's screen" screenshot "$shot"
    for point in "0 0" "19 19" "100 20" "139 49"; do
        background_at "$shot" $point
    done
    echo "$name: the window at $BODY, corners and hole show the background ($shot)"
    kill "$PID"
    wait "$PID" 2>/dev/null || true
    PID=
}

run xwayland DISPLAY="$XWAYLAND_DISPLAY"
run wayland -u DISPLAY QT_QPA_PLATFORM=wayland
[ "$(grep -c 'stored window place is not used' "$HOME_DIR/wayland.log")" -eq 1 ] ||
    fail "no single notice of the unused place: $(cat "$HOME_DIR/wayland.log")"
! grep -q 'stored window place' "$HOME_DIR/xwayland.log" || fail "the notice under XWayland"
echo "OK: under weston, through XWayland and natively, the program answers and its corners are transparent"
