# Shared by scripts/run and scripts/test: package installation and the build.
# shellcheck shell=bash

ZELVIO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
ZELVIO_BUILD=${ZELVIO_BUILD:-$ZELVIO_ROOT/build}

# What building and running need.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libmpv-dev libcurl4-openssl-dev libgtest-dev
                libfontconfig-dev fonts-dejavu-core qt6-translations-l10n)
# What the tests need on top: a virtual display with a tray, the real peers of the integration tests, clang for the
# sanitized and fuzzing builds, and the formatter that checks the house style.
TEST_PACKAGES=(xvfb xauth xdotool x11-utils imagemagick trayer icecast2 ffmpeg pulseaudio pulseaudio-utils sox mpv
               curl python3 python3-dbus openssl nginx desktop-file-utils dbus-daemon playerctl python3-dbusmock
               libglib2.0-bin clang libclang-rt-14-dev clang-format)
# The accessibility bus and a reader of it, for the screen reader's view of the program.
TEST_PACKAGES+=(at-spi2-core python3-pyatspi)
# The X server is asked for its compositing manager; a compositor and Wayland for the transparent corners.
BUILD_PACKAGES+=(libxcb1-dev)
TEST_PACKAGES+=(xcompmgr weston xwayland qt6-wayland)
# PipeWire, its session manager and its PulseAudio server, for the program on today's desktops' sound server.
TEST_PACKAGES+=(pipewire pipewire-bin wireplumber pipewire-pulse)
# The stacks of a program that keeps a test waiting past its deadline.
TEST_PACKAGES+=(gdb)
# The window's X shape read through libXext by the scale test.
TEST_PACKAGES+=(libxext6)
# What scripts/package needs to make and check the Debian package (dpkg-shlibdeps and file for its dependencies),
# and so the test of the package too.
PACKAGE_PACKAGES=(dpkg-dev file lintian appstream desktop-file-utils)
TEST_PACKAGES+=("${PACKAGE_PACKAGES[@]}")

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
        --no-install-recommends "${missing[@]}"
}

# build_preset <preset> [cmake options...]: configures (with the options) and builds one of the presets of
# CMakePresets.json: default (build/), sanitize (build-asan/), fuzz (build-fuzz/), bench (build-bench/) or package
# (build-package/); sets ZELVIO_BUILD to its folder.
build_preset() {
    local preset=$1
    shift
    case $preset in
        default) ZELVIO_BUILD=$ZELVIO_ROOT/build ;;
        sanitize) ZELVIO_BUILD=$ZELVIO_ROOT/build-asan ;;
        *) ZELVIO_BUILD=$ZELVIO_ROOT/build-$preset ;;
    esac
    (cd "$ZELVIO_ROOT" && cmake --preset "$preset" "$@" >/dev/null &&
        cmake --build --preset "$preset" --parallel "$(nproc)")
}

# The sanitizers stop at the first fault, and only the leaks of system libraries listed in the suppressions are let go.
export_sanitizer_options() {
    export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:check_initialization_order=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS=suppressions=$ZELVIO_ROOT/tests/sanitize/lsan.supp:print_suppressions=0
}
