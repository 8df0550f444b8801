# Shared by the tests of the installed program: its first start as a new user, whose data folder it must fill.
# shellcheck shell=bash
USER_DIR=$HOME_DIR/.local/share/zelvio

# start_as_new_user <prefix>: starts <prefix>/bin/zelvio with the test's empty home, no ZELVIO_HOME and no XDG
# folders of the user's own, and waits for its window (PID, WIN and its place set as start_zelvio does).
start_as_new_user() {
    env -u ZELVIO_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u QT_QPA_PLATFORM \
        HOME="$HOME_DIR" "$1/bin/zelvio" &
    PID=$!
    window_shown
}

# user_folder_seeded <prefix>: the user's data folder holds the installed catalogue, every installed skin and the
# settings written at the start.
user_folder_seeded() {
    cmp -s "$1/share/zelvio/kantovar.def" "$USER_DIR/kantovar.def" || fail "the catalogue was not seeded"
    local skin
    for skin in "$1"/share/zelvio/skins/*/; do
        [ -f "$USER_DIR/skins/$(basename "$skin")/defskin.osw" ] || fail "skin $(basename "$skin") was not seeded"
    done
    grep -q '^Skin=default' "$USER_DIR/kantovar.ini" || fail "no settings file in the user's folder"
}
