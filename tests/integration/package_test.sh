#!/usr/bin/env bash
# The Debian package of the built tree, made and checked by scripts/package (lintian, the metainfo, the desktop entry),
# unpacked into a throwaway root whose program then starts as a new user's: it must fill the user's data folder from
# the package's copy, show its window, answer the desktop's media controls under its desktop entry's name, and play a
# station of a local Icecast with sound.
# Usage: package_test.sh <build folder>
set -euo pipefail
BUILD=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/peers.sh"
source "$here/../gui/lib.sh"
source "$here/first_start.sh"
trap cleanup_with_peers EXIT

peers_init
DEB=$("$here/../../scripts/package" --tree "$BUILD" "$PEER_DIR/package" | tee /dev/stderr | tail -n1) ||
    fail "scripts/package"
ROOT=$PEER_DIR/root
dpkg-deb -x "$DEB" "$ROOT"

# The desktop entry, the metainfo's launchable and the program's own name on the bus must agree, or the desktop
# does not match the running program to its entry and icon.
ENTRIES=("$ROOT"/usr/share/applications/*.desktop)
[ "${#ENTRIES[@]}" -eq 1 ] || fail "desktop entries: ${ENTRIES[*]}"
DESKTOP_ID=$(basename "${ENTRIES[0]}" .desktop)
grep -q "<launchable type=\"desktop-id\">$DESKTOP_ID.desktop</launchable>" \
    "$ROOT/usr/share/metainfo/$DESKTOP_ID.metainfo.xml" || fail "the metainfo does not launch $DESKTOP_ID.desktop"
[ -f "$ROOT/usr/share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "${ENTRIES[0]}").svg" ] ||
    fail "the desktop entry's icon is not in the package"

start_pulse
start_icecast
start_source /radio "Testovací rádio"
start_session_bus

start_as_new_user "$ROOT/usr"
user_folder_seeded "$ROOT/usr"
DESKTOP_ENTRY=$(gdbus call --session --dest org.mpris.MediaPlayer2.zelvio --object-path /org/mpris/MediaPlayer2 \
    --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2 DesktopEntry)
[ "$DESKTOP_ENTRY" = "(<'$DESKTOP_ID'>,)" ] || fail "MPRIS names the desktop entry $DESKTOP_ENTRY"

# The user's catalogue, written over the seeded one: two stations of the local Icecast, so that the media controls'
# "next" plays one of them.
"$PYTHON" - "$USER_DIR/kantovar.def" "http://127.0.0.1:$ICECAST_PORT/radio" <<'PY'
import sys
url = bytes(b ^ 0xA5 for b in sys.argv[2].encode())
def station(name):
    return f"[{name}]\r\nType=Pop\r\nCount=1\r\nQuality_1=128\r\n".encode("cp1250") + b"URL_1=" + url + b"\r\n"
open(sys.argv[1], "wb").write(station("Rádio Želva") + station("Zkušební stanice"))
PY
playerctl -p zelvio next
wait_until 10 "playing after next" eval '[ "$(playerctl -p zelvio status 2>/dev/null)" = Playing ]'
STATION=$(playerctl -p zelvio metadata xesam:artist)
case $STATION in "Rádio Želva" | "Zkušební stanice") ;; *) fail "plays $STATION" ;; esac
wait_until 15 "the station's tone from the sound server" tone_heard
program_alive || fail "the program ended"
echo "OK: $(basename "$DEB") passed its checks; unpacked, it seeded $USER_DIR and played $STATION with sound"
