#!/usr/bin/env bash
# Builds Qt 6.4.2 (base and Svg) for WebAssembly with Debian's emscripten, static and
# single-threaded, and installs it into a cache folder outside the checkout; prints that
# folder. Does nothing when the cache is already complete. Settings: see common.sh.
#   KEEP_QT_BUILD=1  keeps the build folder after a successful install
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$checkout/scripts/setup.sh"

prefix=$(qt_prefix)
make_emsdk_links
if qt_complete "$prefix"; then
    echo "$prefix"
    exit 0
fi
setup_packages "$web_scripts/packages.txt" >&2
check_svg_archive build-qt.sh
ensure_source_entry

work="$prefix.build"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
started=$(date +%s)
unpack_qt_sources
for patch in "$web_scripts"/qt-patches/*.patch; do
    echo "Applying $(basename "$patch")" >&2
    patch -d qtbase -p1 --forward --quiet <"$patch" >&2
done

# The licence texts the site ships: Qt's and those of the libraries bundled in it.
mkdir -p "$prefix/licenses/3rdparty"
cp -r qtbase/LICENSES "$prefix/licenses/qtbase"
cp -r qtsvg-everywhere-src-$qt_version/LICENSES "$prefix/licenses/qtsvg"
for library in double-conversion freetype harfbuzz-ng libpng md4c pcre2 tinycbor zlib; do
    mkdir -p "$prefix/licenses/3rdparty/$library"
    find "qtbase/src/3rdparty/$library" -maxdepth 2 -type f \
        \( -name 'LICEN[CS]E*' -o -name 'COPYING*' -o -name FTL.TXT \) \
        -exec cp {} "$prefix/licenses/3rdparty/$library/" \;
done

cmake -S qtbase -B build-qtbase -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$emsdk/upstream/emscripten/cmake/Modules/Platform/Emscripten.cmake" \
    "${qt_base_options[@]}" >&2
cmake --build build-qtbase --parallel "$JOBS" >&2
cmake --install build-qtbase >&2
base_done=$(date +%s)

cmake -S qtsvg-everywhere-src-$qt_version -B build-qtsvg -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" >&2
cmake --build build-qtsvg --parallel "$JOBS" >&2
cmake --install build-qtsvg >&2

du_build=$(du -sh "$work" | cut -f1)
cd /
[ "${KEEP_QT_BUILD:-0}" = 1 ] || rm -rf "$work"
echo "Qt base $((base_done - started)) s, Qt Svg $(($(date +%s) - base_done)) s on $JOBS jobs;" \
    "build folder $du_build, installed $(du -sh "$prefix" | cut -f1)" >&2
# Written last: a build that stopped half-way is started again.
printf '%s\n' "$qt_version" "${qt_base_options[@]}" >"$prefix/.complete"
echo "$prefix"
