#!/usr/bin/env bash
# New titles told to python-dbusmock's notification daemon on a session bus of the test's own, while the program
# plays a local Icecast stream from the tray: the station as the summary, the title escaped as markup (the daemon
# announces body-markup), each notification replacing the one before, no title twice in a row.
# Usage: title_notify_test.sh <zelvio executable>
set -euo pipefail
ZELVIO=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../integration/peers.sh"
source "$here/lib.sh"
trap cleanup_with_peers EXIT
on_failure() { [ -z "${NOTIFY_LOG:-}" ] || sed "s/^/  daemon: /" "$NOTIFY_LOG"; }

peers_init
start_pulse
start_icecast
start_source /titulky "Jméno ze streamu"

start_session_bus
NOTIFY_LOG=$PEER_DIR/notify.log
/usr/bin/python3 -m dbusmock --template notification_daemon --logfile "$NOTIFY_LOG" >/dev/null 2>&1 &
PEER_PIDS+=($!)
on_bus() { [ "$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
                --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null)" = "(true,)" ]; }
wait_until 10 "the notification daemon on the bus" on_bus org.freedesktop.Notifications

"$PYTHON" "$TEST_SUPPORT/settings_file.py" write "$HOME_DIR/kantovar.ini" AutoRunRadio=1 TitleNotify=1 \
    CheckNewVersion=0 LastVolume=10 "LastRName=Rádio <Test> & spol" "LastRQuality=128 kbps" \
    "LastRUrl=http://127.0.0.1:$ICECAST_PORT/titulky" "ServiceHost=127.0.0.1:$(free_port)"
cp -r "$(dirname "$ZELVIO")/skins" "$HOME_DIR/"
start_tray
start_zelvio "$ZELVIO"
wait_until 10 "playing" eval '[ "$(playerctl -p zelvio status 2>/dev/null)" = Playing ]'
minimize # listening from the tray: the window is not the active one

notify_lines() { grep -c ' Notify ' "$NOTIFY_LOG" || true; }
# told <n> <title>: the daemon has had n notifications, the last one with the title in its log form.
told() { [ "$(notify_lines)" -eq "$1" ] && grep ' Notify ' "$NOTIFY_LOG" | tail -n1 | grep -qF "\"$2\""; }

set_title /titulky UTF-8 "Píseň <b> x & y"
wait_until 15 "the first title told" told 1 "Píseň &lt;b&gt; x &amp; y"
set_title /titulky UTF-8 "Druhá píseň"
wait_until 15 "the second title told" told 2 "Druhá píseň"
# Played again, the station announces the same title: it is not told again.
playerctl -p zelvio stop
playerctl -p zelvio play
wait_until 15 "the same title after a new start" eval '[ "$(playerctl -p zelvio metadata xesam:title)" = "Druhá píseň" ]'
set_title /titulky UTF-8 "Třetí"
wait_until 15 "the third title told" told 3 "Třetí"
grep ' Notify ' "$NOTIFY_LOG" | sed 's/^[0-9.]* /  /'

# Each call: the program, the id it replaces, its icon, the station (plain text), the title, no actions or hints,
# and no time limit. The daemon numbers its notifications from 1.
mapfile -t calls < <(grep ' Notify ' "$NOTIFY_LOG" | sed 's/^[0-9.]* //')
expected=(
    'Notify "Zelvio" 0 "zelvio" "Rádio <Test> & spol" "Píseň &lt;b&gt; x &amp; y" [] {} -1'
    'Notify "Zelvio" 1 "zelvio" "Rádio <Test> & spol" "Druhá píseň" [] {} -1'
    'Notify "Zelvio" 1 "zelvio" "Rádio <Test> & spol" "Třetí" [] {} -1'
)
[ "${#calls[@]}" -eq 3 ] || fail "${#calls[@]} notifications"
for i in 0 1 2; do
    [ "${calls[$i]}" = "${expected[$i]}" ] || fail "notification $((i + 1)): ${calls[$i]}"
done
[ "$(grep -c ' GetCapabilities' "$NOTIFY_LOG")" -eq 1 ] || fail "the capabilities asked more than once"
program_alive || fail "the program ended"
echo "OK: three titles told in one notification replaced in place, the markup escaped, none twice"
