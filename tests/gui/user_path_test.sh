#!/usr/bin/env bash
# A user's path through the built program with real parts: Icecast fed by ffmpeg, PulseAudio with a null sink, a
# session bus, the loopback statistics and update service, and a notification area. Everything the user does goes
# through the X server (clicks where the skin puts the buttons, keys in the dialogs) or through playerctl; the checks
# look at the sound that came out, MPRIS, the window and the files the program leaves.
# Usage: user_path_test.sh <zelvio executable> <folder for screenshots>
set -euo pipefail
ZELVIO=$1
SHOTS=$2
here=$(cd "$(dirname "$0")" && pwd)
root_dir=$(cd "$here/../.." && pwd)
source "$here/../integration/peers.sh"
source "$here/lib.sh"
mkdir -p "$SHOTS"
SERVICE=
trap cleanup_with_peers EXIT
step() { echo "--- $*"; }

STATION="Rádio Želva"
TITLE="Příliš žluťoučký kůň úpěl ďábelské ódy"
NEXT_TITLE="Šťastné a veselé"

# --- the peers
peers_init
start_pulse
start_icecast
start_source /zelva-128.mp3 "$STATION"
set_title /zelva-128.mp3 CP1250 "$TITLE"
STREAM="http://127.0.0.1:$ICECAST_PORT/zelva-128.mp3"

start_session_bus

start_tray

# The catalogue names the station with two qualities, the second of them the running stream; the service's update
# brings one more station.
cat >"$PEER_DIR/catalogue.ini" <<INI
[$STATION]
Type=Pop
Location=Třebíč
Country=Česko
Count=2
Quality_1=64
URL_1=http://127.0.0.1:$ICECAST_PORT/zelva-64.mp3
Quality_2=128
URL_2=$STREAM
INI
cat >"$PEER_DIR/update.ini" <<INI
[Nové rádio]
Type=Mluvené slovo
Count=1
Quality_1=32
URL_1=http://127.0.0.1:$ICECAST_PORT/nove.mp3
INI
"$PYTHON" "$root_dir/deploy/make_update.py" "$PEER_DIR/catalogue.ini" "$PEER_DIR/catalogue.html"
"$PYTHON" "$root_dir/deploy/make_update.py" "$PEER_DIR/update.ini" "$PEER_DIR/update.html"
"$PYTHON" -c 'import sys; body = open(sys.argv[1], "rb").read().split(b"<BODY>")[1].split(b"</BODY>")[0]
open(sys.argv[2], "wb").write(body.lstrip(b"\r\n"))' "$PEER_DIR/catalogue.html" "$HOME_DIR/kantovar.def"

SERVICE_PORT=$(free_port)
mkdir -p "$PEER_DIR/requests"
"$PYTHON" "$here/../integration/recording_server.py" "$SERVICE_PORT" "$PEER_DIR/requests" "$PEER_DIR/update.html" &
PEER_PIDS+=($!)
service_up() { [ -e "$PEER_DIR/requests/ready" ]; }
wait_until 5 "the service" service_up
# Notices of a new version off: the service always announces one.
printf '[SETTINGS]\r\nServiceHost=127.0.0.1:%s\r\nCheckNewVersion=0\r\n' "$SERVICE_PORT" >"$HOME_DIR/kantovar.ini"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
LAYOUT=$HOME_DIR/skins/default/defskin.osw

# --- helpers for the program's side
mpris() { playerctl -p zelvio "$@" 2>/dev/null; }
says() { local want=$1; shift; [ "$("$@")" = "$want" ]; }
# click_control <section> <control>: a click in the middle of the control where the skin puts it.
click_control() {
    window_geometry
    read -r LEFT TOP BWIDTH BHEIGHT < <(control_place "$LAYOUT" "$1" "$2")
    xdotool mousemove $((X + LEFT + BWIDTH / 2)) $((Y + TOP + BHEIGHT / 2)) click 1
}
dialog_gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
shoot() { import -window "$1" "$SHOTS/$2.png"; }
# keys_shown <window> <keys...>: presses the keys and waits until the window shows what they changed.
keys_shown() {
    local window=$1 before
    shift
    before=$(window_picture "$window")
    xdotool key "$@"
    wait_until 5 "window $window redrawn after the keys $*" eval '[ "$(window_picture "$window")" != "$before" ]'
}

# --- start, and pick the station's second quality in the selection dialog
step "start"
start_zelvio "$ZELVIO"
shoot "$WIN" main-size
wait_until 10 "the program on the session bus" says Stopped mpris status

step "play: the selection dialog"
click_control KantovarMainForm SBPlay
wait_until 10 "the selection dialog" dialog_up "Výběr rádia"
focus "$DIALOG"
# The dialog opens with the focus on the list: its first station, one tab to the quality box and its second item;
# Enter is "Spustit".
keys_shown "$DIALOG" Home Tab Down
shoot "$DIALOG" selection-dialog
xdotool key Return
wait_until 10 "the dialog closed" dialog_gone "Výběr rádia"

step "playing"
wait_until 20 "MPRIS says Playing" says Playing mpris status
wait_until 20 "MPRIS shows the stream's title" says "$TITLE" mpris metadata xesam:title
says "$STATION" mpris metadata xesam:artist || fail "artist: $(mpris metadata xesam:artist)"
says "128 kbps" mpris metadata xesam:comment || fail "quality: $(mpris metadata xesam:comment)"
tone_heard || fail "no tone came out of the sink"
# The caption takes turns between the program's name and the station's.
wait_until 10 "the caption naming the station" says "$STATION" xdotool getwindowname "$WIN"
shoot "$WIN" playing
grep -rlaqF "RQuality=128%20kbps&RLink=$STREAM&RVersion=" "$PEER_DIR/requests" ||
    fail "no statistics request for the station"

# The window shows a new title as the stream sends it: the title label's place changes.
read -r TL TT TW TH < <(control_place "$LAYOUT" KantovarMainForm TopLabel)
label_picture() { window_geometry; import -window root -crop "${TW}x${TH}+$((X + TL))+$((Y + TT))" +repage rgb:- | md5sum; }
BEFORE=$(label_picture)
set_title /zelva-128.mp3 CP1250 "$NEXT_TITLE"
wait_until 20 "MPRIS shows the next title" says "$NEXT_TITLE" mpris metadata xesam:title
label_changed() { [ "$(label_picture)" != "$BEFORE" ]; }
wait_until 5 "the window's title label redrawn" label_changed

step "slim and back"
click_control KantovarMainForm SBSlim
slim() { window_geometry; [ "$HEIGHT" -lt 100 ]; }
wait_until 5 "the slim window" slim
wait_until 5 "the slim window drawn" window_drawn
shoot "$WIN" slim-size
click_control KantovarSlimForm SBSlim
main_size() { window_geometry; [ "$HEIGHT" -ge 100 ]; }
wait_until 5 "the main window" main_size

step "tray: minimise, volume from the menu, restore"
window_geometry
minimize
read -r IX IY <<<"$ICON"
WINDOWS=$(program_windows)
xdotool mousemove "$IX" "$IY" click 3
wait_until 5 "the tray menu" menu_open "$WINDOWS"
# Obnovit, Vybrat a spustit ..., Další rádio, Předchozí rádio, Zastavit, Hlasitost > Min - 0, 10, 20, 30
xdotool key Down Down Down Down Down Down Right Down Down Down Return
wait_until 5 "volume 30 from the tray menu" says 0.300000 mpris volume
xdotool mousemove "$IX" "$IY" click --repeat 2 --delay 80 1
wait_until 5 "the window back" visible

step "playerctl: volume, stop, play"
mpris volume 0.55
wait_until 5 "volume 55 remembered" grep -q $'^LastVolume=55\r$' "$HOME_DIR/kantovar.ini"
mpris stop
wait_until 5 "stopped by playerctl" says Stopped mpris status
mpris play
wait_until 20 "playing again by playerctl" says Playing mpris status
tone_heard || fail "no tone after playerctl play"

step "update the catalogue from the settings dialog"
click_control KantovarMainForm SBSettings
wait_until 10 "the settings dialog" dialog_up "Nastavení"
focus "$DIALOG"
keys_shown "$DIALOG" ctrl+Tab
shoot "$DIALOG" settings-dialog
# "Aktualizovat rádia" sits at the page's bottom right, above the dialog's OK and Storno. Neither has a key of its
# own (Escape stands for no button of this dialog), so they are clicked where the dialog's layout puts them.
eval "$(xdotool getwindowgeometry --shell "$DIALOG" | sed 's/^/DIALOG_/')"
xdotool mousemove $((DIALOG_X + DIALOG_WIDTH - 74)) $((DIALOG_Y + DIALOG_HEIGHT - 66)) click 1
merged() { LC_ALL=C grep -aq '^\[Nov. r.dio\]' "$HOME_DIR/kantovar.def"; }
wait_until 10 "the update merged into the catalogue" merged
shoot "$DIALOG" settings-update
xdotool mousemove $((DIALOG_X + DIALOG_WIDTH - 57)) $((DIALOG_Y + DIALOG_HEIGHT - 22)) click 1 # Storno
wait_until 5 "the settings dialog closed" dialog_gone "Nastavení"

step "close"
click_control KantovarMainForm SBClose
wait_for_exit 10 "the close button"

# --- the files the program left
"$PYTHON" "$TEST_SUPPORT/settings_file.py" holds "$HOME_DIR/kantovar.ini" "LastRUrl=$STREAM" "LastRName=$STATION" \
    "LastRQuality=128 kbps" LastVolume=55 "[KantovarForm]" NormalPos= ||
    fail "kantovar.ini: $(cat -v "$HOME_DIR/kantovar.ini")"
grep -aq '^\[KantovarMainForm\]' "$LAYOUT" || fail "defskin.osw lost its main layout"
[ "$LAYOUT" -nt "$HOME_DIR/kantovar.def" ] || fail "defskin.osw was not written at the close"
merged || fail "the merged catalogue is gone"
LC_ALL=C grep -aq "^\[R.dio .elva\]" "$HOME_DIR/kantovar.def" || fail "the catalogue lost its station"
echo "OK: played the second quality with sound, MPRIS and playerctl drove it, slim, tray, update and close kept the files"
exit 0
