#!/usr/bin/env bash
# On a desktop whose notification area is a StatusNotifier host (KDE, GNOME with its AppIndicator extension), played
# by python-dbusmock on a session bus of the test's own: the program hidden there puts the tray hint on its icon, and
# tells the desktop only when the hint changes, not at every tick of the status display; a switch-off time chosen in
# the icon's menu shows there; a single click on the icon brings the window back.
# Usage: status_notifier_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../integration/peers.sh"
source "$here/lib.sh"
trap cleanup_with_peers EXIT
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
peers_init

start_session_bus
watcher() {
    gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher "$@" >/dev/null
}
"$PYTHON" -m dbusmock org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.kde.StatusNotifierWatcher \
    --logfile "$PEER_DIR/watcher.log" >/dev/null 2>&1 &
PEER_PIDS+=($!)
wait_until 10 "the StatusNotifier watcher on the bus" watcher --method org.freedesktop.DBus.Peer.Ping
watcher --method org.freedesktop.DBus.Mock.AddProperties org.kde.StatusNotifierWatcher \
    "{'IsStatusNotifierHostRegistered': <true>, 'ProtocolVersion': <0>, 'RegisteredStatusNotifierItems': <@as []>}"
watcher --method org.freedesktop.DBus.Mock.AddMethod org.kde.StatusNotifierWatcher RegisterStatusNotifierItem s '' ''
dbus-monitor --session "type='signal',interface='org.kde.StatusNotifierItem',member='NewToolTip'" \
    >"$PEER_DIR/tooltips.log" 2>&1 &
PEER_PIDS+=($!)
tooltip_signals() { grep -c 'member=NewToolTip' "$PEER_DIR/tooltips.log" || true; }

# The last station plays at start; nothing listens at its address, so it stays in its error, and the hint stays.
"$PYTHON" "$TEST_SUPPORT/settings_file.py" write "$HOME_DIR/kantovar.ini" AutoRunRadio=1 CheckNewVersion=0 \
    "LastRName=Rádio Čas" "LastRQuality=128 kbps" "LastRUrl=http://127.0.0.1:$(free_port)/stanice" \
    "ServiceHost=127.0.0.1:$(free_port)"
start_zelvio "$ZELVIO"

read -r LEFT TOP BWIDTH BHEIGHT < <(control_place "$HOME_DIR/skins/default/defskin.osw" KantovarMainForm SBMinimize)
xdotool mousemove $((X + LEFT + BWIDTH / 2)) $((Y + TOP + BHEIGHT / 2)) click 1
# The caption changes with the status display's cycle: the window is found by its process.
window_shown() { xdotool search --onlyvisible --pid "$PID" >/dev/null 2>&1; }
registered() { grep -q 'RegisterStatusNotifierItem' "$PEER_DIR/watcher.log"; }
wait_until 5 "the window hidden and the icon registered" eval '! window_shown && registered'
ITEM=$(grep -o 'RegisterStatusNotifierItem "[^"]*"' "$PEER_DIR/watcher.log" | tail -n1 | cut -d'"' -f2)
tooltip() {
    gdbus call --session --dest "$ITEM" --object-path /StatusNotifierItem \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem ToolTip
}
shows() { tooltip | grep -qF "$1"; }
wait_until 5 "the playing hint on the icon" shows 'Zelvio\nPřehrávám: Rádio Čas\nKvalita: 128 kbps'

before=$(tooltip_signals)
sleep 3 # six ticks of the status display
[ "$(tooltip_signals)" -eq "$before" ] ||
    fail "the unchanged hint went out $(($(tooltip_signals) - before)) times in 3 s"

# The tray menu's switch-off times as the desktop gets them; one chosen there puts the time left on the icon.
switch_off() { "$PYTHON" "$here/tray_menu.py" "$ITEM" "$1" "Vypnout za" "${@:2}"; }
[ "$(switch_off list | tr '\n' '/')" = "15 minut/30 minut/60 minut/90 minut/Zrušit off/" ] ||
    fail "the menu \"Vypnout za\" reads: $(switch_off list | tr '\n' '/')"
switch_off click "30 minut"
wait_until 5 "the time left on the icon" shows 'Zelvio\nPřehrávám: Rádio Čas\nVypnutí za 30 min'
[ "$(switch_off list | tr '\n' '/')" = "15 minut/30 minut checked/60 minut/90 minut/Zrušit/" ] ||
    fail "the running time not shown in the menu: $(switch_off list | tr '\n' '/')"

playerctl -p zelvio stop
wait_until 5 "the stopped hint on the icon" shows 'Zelvio\n====\nZastaveno'
wait_until 5 "the change told to the desktop" eval '[ "$(tooltip_signals)" -gt "$before" ]'
program_alive || fail "the program ended"

# Such a host reports a left click on the icon as a single activation, never as a double-click.
gdbus call --session --dest "$ITEM" --object-path /StatusNotifierItem \
    --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
wait_until 5 "the window back after a single click on the icon" window_shown
echo "OK: the hint is on the icon, with the time left once chosen, and goes out when it changes, not at every tick;"
echo "    a single click on the icon brings the window back"
