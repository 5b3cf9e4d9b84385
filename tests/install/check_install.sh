#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as a fresh user would: the installed
# zev makes a default set and lists the ports, the installed zevcps starts and ends, and
# nothing is written below the prefix; the settings land in the user's XDG folders.
#   check_install.sh BUILD_DIR
set -euo pipefail
BUILD="$1"
WORK="$(mktemp -d /tmp/zevinstall-XXXXXX)"
XVFB_PID=""
cleanup() {
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

for f in bin/zev bin/zevcps share/zev/ZEV_E.lng share/zev/ZEV_S.lng share/zev/Model.dat \
         share/zev/help/zevcps_E.html share/zev/splash_E.jpg share/applications/zevcps.desktop \
         share/icons/hicolor/scalable/apps/zevcps.svg share/man/man1/zev.1 share/man/man1/zevcps.1 \
         share/mime/packages/zevcps.xml share/metainfo/io.github.zev.zevcps.metainfo.xml \
         lib/udev/rules.d/60-zev-serial.rules; do
    [ -e "$PREFIX/$f" ] || fail "$f is not installed"
done
ls "$PREFIX"/share/zev/*DefaultSet.dat >/dev/null 2>&1 || fail "no default sets installed"
[ ! -e "$PREFIX/share/zev/Settings.ini" ] || fail "a Settings.ini was installed"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$PREFIX/share/applications/zevcps.desktop" || fail "desktop file"
fi
grep -q 'ID_MM_DEVICE_IGNORE' "$PREFIX/lib/udev/rules.d/60-zev-serial.rules" || fail "udev rules"
grep -q 'GROUP="dialout"' "$PREFIX/lib/udev/rules.d/60-zev-serial.rules" || fail "udev rules"

# A fresh user: an empty home, no XDG variables, no ZEV_HOME.
export HOME="$WORK/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME ZEV_HOME
touch "$WORK/before"
sleep 1

"$PREFIX/bin/zev" --version | grep -q '^zev [0-9]' || fail "zev --version"
"$PREFIX/bin/zevcps" --version | grep -q '^zevcps [0-9]' || fail "zevcps --version"
"$PREFIX/bin/zevcps" --help | grep -q -- '--print-to-pdf' || fail "zevcps --help"
"$PREFIX/bin/zev" help write | grep -q -- '--port' || fail "zev help write"
MODEL=$(sed -n 's/^ModelID=\([^,]*\).*/\1/p' "$PREFIX/share/zev/Model.dat" | head -1)
"$PREFIX/bin/zev" default-set --model "$MODEL" --range 446-446 -o "$HOME/set.dat" \
    || fail "zev default-set"
[ -s "$HOME/set.dat" ] || fail "no default set written"
"$PREFIX/bin/zev" info "$HOME/set.dat" >/dev/null || fail "zev info of the default set"
"$PREFIX/bin/zev" ports >/dev/null || fail "zev ports"

# The desktop program, on a virtual display when there is one: it starts, is closed from the
# keyboard (File > Exit), and keeps its settings in the XDG folder.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    # Xvfb picks a free display and writes its number to the file.
    Xvfb -displayfd 3 -screen 0 1280x800x24 3>"$WORK/display" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 1 50); do [ -s "$WORK/display" ] && break; sleep 0.2; done
    DISPLAY_NUMBER=$(head -1 "$WORK/display")
    [ -n "$DISPLAY_NUMBER" ] || fail "Xvfb did not start"
    export DISPLAY=":$DISPLAY_NUMBER"
    "$PREFIX/bin/zevcps" --no-splash >"$WORK/zevcps.log" 2>&1 &
    APP=$!
    WIN=""
    for _ in $(seq 1 150); do
        WIN=$(xdotool search --pid "$APP" --onlyvisible 2>/dev/null | head -1 || true)
        [ -n "$WIN" ] && break
        sleep 0.2
    done
    [ -n "$WIN" ] || { kill "$APP"; fail "zevcps showed no window"; }
    # No window manager on the virtual display: File > Exit from the keyboard, and No to the
    # question whether to save the new configuration. A busy machine may swallow a key while
    # the window is still settling: the sequence is tried again until the program ends.
    for _ in 1 2 3 4 5; do
        sleep 1
        xdotool mousemove 400 400 click 1 2>/dev/null || true
        sleep 0.3
        xdotool key alt+f 2>/dev/null || true
        sleep 0.5
        xdotool key x 2>/dev/null || true
        sleep 1
        if kill -0 "$APP" 2>/dev/null; then xdotool key n 2>/dev/null || true; fi
        for _ in $(seq 1 25); do kill -0 "$APP" 2>/dev/null || break; sleep 0.2; done
        kill -0 "$APP" 2>/dev/null || break
        xdotool key Escape 2>/dev/null || true
    done
    if kill -0 "$APP" 2>/dev/null; then kill "$APP"; fail "zevcps did not close"; fi
    wait "$APP" || fail "zevcps exit code $?"
    [ -f "$HOME/.config/zev/Settings.ini" ] || fail "zevcps kept no settings in ~/.config/zev"
    grep -q '^ModelID=' "$HOME/.config/zev/Settings.ini" || fail "Settings.ini without a model"
fi

CHANGED=$(find "$PREFIX" -newer "$WORK/before" | head -5)
[ -z "$CHANGED" ] || fail "written below the prefix: $CHANGED"
echo "install check passed"
