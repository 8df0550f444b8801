#!/usr/bin/env bash
# Installs the built program into a temporary prefix, makes the prefix read-only and starts the installed program
# as a user's first start finds it: an empty home, no ZELVIO_HOME. It must seed the user's data folder from the
# installed copy, show its window, write its files there when closed, and write nothing into the prefix.
# Usage: install_test.sh <build folder>
set -euo pipefail
BUILD=$1
source "$(dirname "$0")/../gui/lib.sh"
source "$(dirname "$0")/first_start.sh"
PREFIX=$(mktemp -d)
trap 'cleanup; chmod -R u+w "$PREFIX"; rm -rf "$PREFIX"' EXIT

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
ENTRY=share/applications/io.github.zelvio.zelvio.desktop
for file in bin/zelvio share/zelvio/kantovar.def share/zelvio/skins/default/defskin.osw \
            share/zelvio/skins/default/MainSkin.bmp "$ENTRY" share/metainfo/io.github.zelvio.zelvio.metainfo.xml \
            share/icons/hicolor/scalable/apps/zelvio.svg; do
    [ -f "$PREFIX/$file" ] || fail "$file is not installed"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$PREFIX/$ENTRY" || fail "the desktop entry is not valid"
fi

# Everything of the prefix with its size and time: the same after the run, or the program wrote into it.
listing() { (cd "$PREFIX" && find . -printf '%p %s %T@ %m\n' | sort); }
chmod -R a-w "$PREFIX"
BEFORE=$(listing)

start_as_new_user "$PREFIX"
user_folder_seeded "$PREFIX"

read -r LEFT TOP BWIDTH BHEIGHT < <(control_place "$USER_DIR/skins/default/defskin.osw" KantovarMainForm SBClose)
xdotool mousemove $((X + LEFT + BWIDTH / 2)) $((Y + TOP + BHEIGHT / 2)) click 1
wait_for_exit 5 "the close button"
grep -q '^NormalPos=' "$USER_DIR/kantovar.ini" || fail "the placement was not stored on close"

[ "$(listing)" = "$BEFORE" ] || { diff <(echo "$BEFORE") <(listing); fail "the program wrote into the prefix"; }
echo "OK: installed program seeded $USER_DIR, closed with its settings written, prefix untouched"
