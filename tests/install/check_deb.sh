#!/usr/bin/env bash
# Builds the Debian package of the build (cpack -G DEB), checks its contents and dependencies,
# installs it with dpkg, runs the installed programs as a fresh user, and purges it again,
# leaving nothing behind. Without root the package is unpacked into a temporary root instead
# of installed. Skipped (exit 77) only where dpkg or cpack is not there.
#   check_deb.sh BUILD_DIR
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
for tool in dpkg dpkg-deb cpack; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not available on this machine; the Debian package is not checked"
        exit 77
    fi
done
WORK="$(mktemp -d /tmp/zevdeb-XXXXXX)"
INSTALLED=""
cleanup() {
    if [ -n "$INSTALLED" ]; then dpkg --purge zev >/dev/null 2>&1 || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1) \
    || { cat "$WORK/cpack.log" >&2; fail "cpack -G DEB"; }
DEB=$(ls "$WORK"/out/zev_*.deb 2>/dev/null | head -1)
[ -n "$DEB" ] || { cat "$WORK/cpack.log" >&2; fail "cpack made no .deb"; }
echo "package: $(basename "$DEB")"

# The contents: programs, data, desktop entry, icon, MIME type, metainfo, man page, udev rules.
dpkg-deb -c "$DEB" | awk '{print $NF}' | sed 's|^\./|/|' >"$WORK/files"
for f in /usr/bin/zev /usr/bin/zevcps /usr/share/zev/ZEV_E.lng /usr/share/zev/ZEV_S.lng \
         /usr/share/zev/Model.dat /usr/share/zev/help/zevcps_E.html /usr/share/zev/help/zevcps_S.html \
         /usr/share/zev/splash_E.jpg /usr/share/applications/zevcps.desktop \
         /usr/share/icons/hicolor/scalable/apps/zevcps.svg /usr/share/mime/packages/zevcps.xml \
         /usr/share/metainfo/io.github.zev.zevcps.metainfo.xml /usr/share/man/man1/zev.1 \
         /usr/share/man/man1/zevcps.1 /usr/lib/udev/rules.d/60-zev-serial.rules; do
    grep -qx "$f" "$WORK/files" || fail "$f is not in the package"
done
grep -q '^/usr/share/zev/.*DefaultSet\.dat$' "$WORK/files" || fail "no default sets in the package"
if grep -E '/(Settings\.ini|backups|traces)/?$|_tests$|/bench' "$WORK/files"; then
    fail "the package carries files of a build or a run"
fi

# The dependencies: the distribution's Qt runtime, found from the programs' libraries.
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
echo "Depends: $DEPENDS"
for p in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 qt6-qpa-plugins libc6; do
    echo "$DEPENDS" | grep -Eq "(^|[ ,])$p([ (,]|$)" || fail "the package does not depend on $p"
done
[ "$(dpkg-deb -f "$DEB" Package)" = "zev" ] || fail "package name"

# The desktop files, as installed.
mkdir -p "$WORK/unpacked"
dpkg-deb -x "$DEB" "$WORK/unpacked"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$WORK/unpacked/usr/share/applications/zevcps.desktop" || fail "desktop entry"
fi
grep -q '^MimeType=application/x-zev-configuration;' "$WORK/unpacked/usr/share/applications/zevcps.desktop" \
    || fail "the desktop entry does not name the configuration MIME type"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$WORK/unpacked/usr/share/metainfo/io.github.zev.zevcps.metainfo.xml" \
        || fail "appstreamcli validate"
else
    echo "note: appstreamcli is not installed; the metainfo file is not validated"
fi
if command -v xmllint >/dev/null; then
    xmllint --noout "$WORK/unpacked/usr/share/mime/packages/zevcps.xml" || fail "MIME XML"
fi

if [ "$(id -u)" = "0" ]; then
    # One package install at a time on a shared machine.
    exec 9>/tmp/zev-deb-check.lock
    flock 9
    INSTALLED=1
    DEBIAN_FRONTEND=noninteractive dpkg -i "$DEB" >"$WORK/dpkg.log" 2>&1 \
        || { cat "$WORK/dpkg.log" >&2; fail "dpkg -i"; }
    ROOT=""
    dpkg-query -W -f='${Status}' zev | grep -q "install ok installed" || fail "zev not installed"
    # The MIME database was brought up to date by its trigger.
    if command -v update-mime-database >/dev/null; then
        [ -e /usr/share/mime/application/x-zev-configuration.xml ] \
            || fail "the MIME type is not in the MIME database after the install"
    fi
else
    echo "note: not root; the package is unpacked into a temporary root, not installed"
    ROOT="$WORK/unpacked"
fi

# The installed programs, used by a fresh user without a display.
export HOME="$WORK/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME ZEV_HOME DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
"$ROOT/usr/bin/zev" --version | grep -q '^zev [0-9]' || fail "zev --version"
"$ROOT/usr/bin/zevcps" --version | grep -q '^zevcps [0-9]' || fail "zevcps --version"
"$ROOT/usr/bin/zevcps" --help | grep -q -- '--print-to-pdf' || fail "zevcps --help"
MODEL=$(sed -n 's/^ModelID=\([^,]*\).*/\1/p' "$ROOT/usr/share/zev/Model.dat" | head -1)
"$ROOT/usr/bin/zev" default-set --model "$MODEL" --range 446-446 -o "$HOME/set.zev" \
    || fail "zev default-set"
"$ROOT/usr/bin/zev" info "$HOME/set.zev" >/dev/null || fail "zev info"
# The desktop program's report needs the Qt runtime and its platform plugins from the
# dependencies.
"$ROOT/usr/bin/zevcps" --print-to-pdf "$HOME/report.pdf" "$HOME/set.zev" >"$WORK/pdf.log" 2>&1 \
    || { cat "$WORK/pdf.log" >&2; fail "zevcps --print-to-pdf"; }
head -c 5 "$HOME/report.pdf" | grep -q '%PDF-' || fail "zevcps wrote no PDF"

if [ -n "$INSTALLED" ]; then
    dpkg --purge zev >"$WORK/dpkg.log" 2>&1 || { cat "$WORK/dpkg.log" >&2; fail "dpkg --purge"; }
    INSTALLED=""
    if dpkg-query -W -f='${Status}' zev 2>/dev/null | grep -q "installed"; then
        fail "zev is still installed after the purge"
    fi
    for f in /usr/bin/zev /usr/bin/zevcps /usr/share/zev /usr/share/applications/zevcps.desktop \
             /usr/share/mime/packages/zevcps.xml /usr/lib/udev/rules.d/60-zev-serial.rules \
             /usr/share/mime/application/x-zev-configuration.xml; do
        [ ! -e "$f" ] || fail "$f is left after the purge"
    done
fi
echo "Debian package check passed"
