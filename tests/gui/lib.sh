# Shared by the gui tests: a temporary program folder, the program started in it, and its window found.
# shellcheck shell=bash
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }
HOME_DIR=$(mktemp -d)
PID=
cleanup() { [ -n "$PID" ] && kill "$PID" 2>/dev/null; rm -rf "$HOME_DIR"; true; }
trap cleanup EXIT
export XDG_RUNTIME_DIR=$HOME_DIR/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# start_zelvio <executable>: starts it on $HOME_DIR and sets WIN to its main window, X Y WIDTH HEIGHT to its place.
start_zelvio() {
    ZELVIO_HOME=$HOME_DIR "$1" &
    PID=$!
    WIN=
    for _ in $(seq 100); do
        WIN=$(xdotool search --onlyvisible --name '^Zelvio$' 2>/dev/null | head -n1) && [ -n "$WIN" ] && break
        sleep 0.1
    done
    [ -n "$WIN" ] || { echo "FAIL: no Zelvio window appeared"; exit 1; }
    sleep 0.5 # let the first paint finish
    window_geometry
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
