#!/usr/bin/env bash
# Builds the Debian package from a configured build directory, lists it, and validates
# the desktop entry and the AppStream metainfo that it installs.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$build"
cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -c "$deb" | awk '{print $6}' | tee "$work/files"

fail() { echo "FAIL: $*"; exit 1; }
id=${APP_ID:-org.example.damped_oscillations}
for path in ./usr/bin/damped-oscillations \
            ./usr/share/applications/$id.desktop \
            ./usr/share/metainfo/$id.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/$id.svg \
            ./usr/share/icons/hicolor/16x16/apps/$id.png \
            ./usr/share/icons/hicolor/32x32/apps/$id.png \
            ./usr/share/icons/hicolor/48x48/apps/$id.png \
            ./usr/share/icons/hicolor/256x256/apps/$id.png; do
    grep -qxF "$path" "$work/files" || fail "the package lacks $path"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Version)" = 1.00.0008 ] || fail "version is $(field Version)"
[ "$(field Section)" = science ] || fail "section is $(field Section)"
field Depends | grep -q libqt6widgets6 || fail "Depends lacks the Qt libraries: $(field Depends)"
field Recommends | grep -q fonts-liberation2 || fail "Recommends lacks the fonts: $(field Recommends)"
echo "Depends: $(field Depends)"

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$work/root/usr/share/metainfo/$id.metainfo.xml"
echo "package and metadata valid"
