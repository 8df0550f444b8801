#!/usr/bin/env bash
# Starts the real program at several of Qt's scale factors, and once at factor 1 with the setting Zoom=2, in both
# sizes, and holds the window's X shape and what it shows against the skin's picture scaled by the factor
# (shape_check.py says the rule; at whole factors it is plain pixel doubling). A skin with pictures of twice the size
# is drawn from them at factor 2. Screenshots: hidpi-<factor>-<size>.png and the like in the screenshots folder.
# Usage: hidpi_test.sh <zelvio executable> <screenshots>
set -euo pipefail
ZELVIO=$1
SHOTS=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$SHOTS"
SKINS=$(cd "$(dirname "$0")/../../data/skins" && pwd)
cp -r "$SKINS" "$HOME_DIR/"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
# The window of the program this test started last, never one that another start left behind.
zelvio_window() {
    WIN=$(xdotool search --onlyvisible --pid "$PID" --name '^Zelvio$' 2>/dev/null | head -n1)
    [ -n "$WIN" ]
}

# window_size_is <width> <height>: the window's size on the screen in device pixels.
window_size_is() { window_geometry; [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ]; }

# check <factor> <Zoom> <skin> <main|slim> <screenshot name>: one start of the program, checked and closed.
check() {
    local factor=$1 zoom=$2 skin=$3 size=$4 shot=$SHOTS/$5.png
    local picture=$HOME_DIR/skins/$skin/MainSkin.bmp slim=0 drawn=()
    if [ "$size" = slim ]; then
        picture=$HOME_DIR/skins/$skin/SlimSkin.bmp
        slim=1
    fi
    [ "$factor" != 2 ] || [ ! -f "${picture%.bmp}@2x.bmp" ] || drawn=("${picture%.bmp}@2x.bmp")
    printf '[SETTINGS]\r\nSkin=%s\r\nIsSlim=%s\r\nZoom=%s\r\n' "$skin" "$slim" "$zoom" > "$HOME_DIR/kantovar.ini"
    if [ "$zoom" = 0 ]; then
        QT_SCALE_FACTOR=$factor start_zelvio "$ZELVIO"
    else
        start_zelvio "$ZELVIO"
    fi
    read -r want_width want_height < <(identify -format '%w %h' "$picture" |
        awk -v f="$factor" '{ printf "%d %d\n", int(f * $1 + 0.5), int(f * $2 + 0.5) }')
    wait_until 5 "the $size window ${want_width}x${want_height} at factor $factor" \
        window_size_is "$want_width" "$want_height"
    xdotool mousemove 0 0 # no button under the mouse: its hover frame is no part of the skin
    sleep 0.3 # the frame a button drew while the mouse was over it goes
    import -window root "$HOME_DIR/screen.png"
    convert "$HOME_DIR/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
    "$PYTHON" "$(dirname "$0")/shape_check.py" "$WIN" "$HOME_DIR/screen.png" "$picture" "$factor" "${drawn[@]}" ||
        fail "$skin $size at factor $factor (Zoom=$zoom): the shape or the outline differs from the picture"
    kill "$PID"
    wait "$PID" 2>/dev/null || true
    PID=
    wait_until 5 "the window of factor $factor gone" eval '! xwininfo -id "$WIN"'
}

for size in main slim; do
    check 1 0 default "$size" "hidpi-1-$size"
    check 1.25 0 default "$size" "hidpi-1.25-$size"
    check 1.5 0 default "$size" "hidpi-1.5-$size"
    check 1.75 0 default "$size" "hidpi-1.75-$size"
    check 2 0 default "$size" "hidpi-2-$size"
    check 2 2 default "$size" "hidpi-zoom2-$size"
    check 2 0 Grafit "$size" "hidpi-2-$size-grafit"
done
echo "OK: shape and outline match the picture at factors 1, 1.25, 1.5, 1.75 and 2, by Zoom=2, and from pictures of twice the size"
