# Shared by the gui tests: a temporary program folder, the program started in it and its window found.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }
HOME_DIR=$(mktemp -d)
PID=
TRAYER=
BUS=
# Each kill may find its process gone already (a program that died is what a test may report): that must not end
# the clean-up under set -e before the rest is stopped and removed.
cleanup() {
    for pid in "$PID" "$TRAYER" "$BUS"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    rm -rf "$HOME_DIR"
}
trap cleanup EXIT
# For a test that also starts the peers of integration/peers.sh: `trap cleanup_with_peers EXIT` stops them too.
cleanup_with_peers() {
    set +e # stopping what is already gone is no failure of the test
    cleanup
    stop_peers
    true
}
export XDG_RUNTIME_DIR=$HOME_DIR/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# program_alive: the started program still runs.
program_alive() { [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; }

# wait_for_exit <seconds> <what>: the program ends within the deadline and with status 0.
wait_for_exit() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$PID" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$2 did not end the program"
        sleep 0.1
    done
    local status=0
    wait "$PID" || status=$?
    PID=
    [ "$status" -eq 0 ] || fail "the program ended with an error after $2"
}

zelvio_window() {
    WIN=$(xdotool search --onlyvisible --name '^Zelvio$' 2>/dev/null | head -n1)
    [ -n "$WIN" ]
}

window_viewable() { xwininfo -id "$WIN" 2>/dev/null | grep -q "Map State: IsViewable"; }

# window_drawn: a capture of the window shows the skin's picture rather than a blank rectangle.
window_drawn() {
    window_geometry
    [ "$(import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage png:- 2>/dev/null |
         convert - -format %k info: 2>/dev/null)" -gt 20 ]
}

# start_zelvio <executable>: starts it on $HOME_DIR and sets WIN to its main window, X Y WIDTH HEIGHT to its place
# once the window is mapped and drawn.
start_zelvio() {
    ZELVIO_HOME=$HOME_DIR "$1" &
    PID=$!
    window_shown
}

# window_shown: waits for the started program's main window, mapped and drawn, and sets WIN, X Y WIDTH HEIGHT.
# The deadline catches a program that never shows its window, not a slow one (the benchmarks time the start): a
# sanitized build on a busy machine may take seconds.
window_shown() {
    wait_until 30 "a Zelvio window" zelvio_window
    wait_until 10 "the window mapped" window_viewable
    wait_until 10 "the window drawn" window_drawn
}

window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
}

# control_place <defskin.osw> <section> <control>: prints its left, top, width and height.
control_place() {
    local key value
    for key in Left Top Width Height; do
        value=$(awk -v section="[$2]" -v key="$3.$key=" '
            { sub(/\r$/, "") }
            tolower($0) == tolower(section) { inside = 1; next }
            /^\[/ { inside = 0 }
            inside && tolower(substr($0, 1, length(key))) == tolower(key) { print substr($0, length(key) + 1); exit }
        ' "$1")
        printf '%s ' "${value:-0}"
    done
    echo
}

# holey_skin <main holes> <slim holes>: the skin "holey" in use, its pictures slate blue (main 300 x 80, slim 300 x 24)
# with rectangles (ImageMagick draw primitives) of magenta, its transparent colour; white 10 x 10 glyphs and volume,
# the size button at the bottom right.
holey_skin() {
    local skin=$HOME_DIR/skins/holey
    mkdir -p "$skin"
    convert -size 300x80 xc:'#3050a0' -fill magenta -draw "$1" -type TrueColor "BMP3:$skin/MainSkin.bmp"
    convert -size 300x24 xc:'#3050a0' -fill magenta -draw "$2" -type TrueColor "BMP3:$skin/SlimSkin.bmp"
    local f
    for f in MainVolumeBackground MainVolumeButton CloseButton MinimizeButton SlimButton PlayButton SlimPlayButton \
             StopButton SlimStopButton SettingsButton AboutButton; do
        convert -size 10x10 xc:white -type TrueColor "BMP3:$skin/$f.bmp"
    done
    printf '[SKIN]\r\nMainWidth=300\r\nMainHeigth=80\r\nSlimWidth=300\r\nSlimHeigth=24\r\nTransparentColor=16711935\r\n' \
        > "$skin/defskin.osw"
    printf '[KantovarMainForm]\r\nSBSlim.Left=270\r\nSBSlim.Top=60\r\n' >> "$skin/defskin.osw"
    printf '[KantovarSlimForm]\r\nSBSlim.Left=270\r\nSBSlim.Top=4\r\n' >> "$skin/defskin.osw"
    printf '[SETTINGS]\r\nSkin=holey\r\n' > "$HOME_DIR/kantovar.ini"
}

# start_tray: a notification area (trayer) on the display, stopped with the test.
start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 28 >/dev/null 2>&1 &
    TRAYER=$!
    wait_until 5 "the notification area" eval 'xdotool search --class trayer >/dev/null 2>&1'
}

# start_session_bus: a D-Bus session bus of the test's own, for what the program and playerctl start after it;
# stopped with the test.
start_session_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$HOME_DIR/bus-address" 2>/dev/null &
    BUS=$!
    wait_until 10 "the session bus" test -s "$HOME_DIR/bus-address"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$HOME_DIR/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
}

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
# menu_open <windows before>: the program has mapped one more window (the tray menu).
program_windows() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | wc -l; }
menu_open() { [ "$(program_windows)" -gt "$1" ]; }
hidden_with_icon() { ! visible && ICON=$(tray_icon) && [ -n "$ICON" ]; }
shown_without_icon() { visible && [ -z "$(tray_icon)" ]; }

# minimize: clicks the window's minimize button; the window hides and ICON is set to its icon's place.
minimize() {
    read -r LEFT TOP BWIDTH BHEIGHT < <(control_place "$HOME_DIR/skins/default/defskin.osw" KantovarMainForm SBMinimize)
    xdotool mousemove $((X + LEFT + BWIDTH / 2)) $((Y + TOP + BHEIGHT / 2)) click 1
    wait_until 5 "the window hidden and an icon in the notification area" hidden_with_icon
}

# dialog_up <title>: sets DIALOG to the program's visible window of that title.
dialog_up() { DIALOG=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$DIALOG" ]; }
# focus <window>: gives it the keyboard focus and waits until it has it.
focus() {
    local window=$1
    xdotool windowfocus "$window" 2>/dev/null || true
    wait_until 5 "the focus on window $window" eval '[ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]'
}
# window_picture <window>: a checksum of what the window shows.
window_picture() { import -window "$1" rgb:- 2>/dev/null | md5sum; }
