#!/usr/bin/env bash
# Cross-builds Qt 6.4.2 (base and Svg) and GoogleTest for 64-bit Windows with MinGW-w64
# and installs them into a cache folder outside the checkout; prints that folder. Does
# nothing when the cache is already complete. Settings: see common.sh.
#   KEEP_QT_BUILD=1  keeps the build folder (0.8 GB) after a successful install
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$checkout/scripts/setup.sh"

prefix=$(qt_prefix)
if qt_complete "$prefix"; then
    echo "$prefix"
    exit 0
fi
setup_packages "$windows_scripts/packages.txt" >&2

check_svg_archive build-qt.sh
ensure_source_entry

work="$prefix.build"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
started=$(date +%s)

unpack_qt_sources

# The licence texts that the package ships: Qt's and those of the libraries bundled in it.
mkdir -p "$prefix/licenses/3rdparty"
cp -r qtbase/LICENSES "$prefix/licenses/qtbase"
cp -r qtsvg-everywhere-src-$qt_version/LICENSES "$prefix/licenses/qtsvg"
for library in blake2 double-conversion easing freetype harfbuzz-ng libjpeg libpng md4c pcre2 \
    rfc6234 tinycbor zlib; do
    mkdir -p "$prefix/licenses/3rdparty/$library"
    find "qtbase/src/3rdparty/$library" -maxdepth 2 -type f \
        \( -name 'LICEN[CS]E*' -o -name 'COPYING*' -o -name FTL.TXT -o -name ijg-license.txt \) \
        -exec cp {} "$prefix/licenses/3rdparty/$library/" \;
done

# Qt records the toolchain file's path: a copy inside the prefix stays with the install.
cp "$toolchain_file" "$prefix/"
common=(-G Ninja -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_TOOLCHAIN_FILE="$prefix/$(basename "$toolchain_file")")
cmake -S qtbase -B build-qtbase "${common[@]}" "${qt_base_options[@]}" >&2
cmake --build build-qtbase --parallel "$JOBS" >&2
cmake --install build-qtbase --strip >&2
base_done=$(date +%s)

# Qt Svg and GoogleTest, against the Qt just installed.
cross=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
       -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake")
cmake -S qtsvg-everywhere-src-$qt_version -B build-qtsvg "${cross[@]}" >&2
cmake --build build-qtsvg --parallel "$JOBS" >&2
cmake --install build-qtsvg --strip >&2
svg_done=$(date +%s)

cmake -S /usr/src/googletest -B build-googletest "${cross[@]}" -DBUILD_GMOCK=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW -Dgtest_disable_pthreads=OFF >&2
cmake --build build-googletest --parallel "$JOBS" >&2
cmake --install build-googletest --strip >&2

du_build=$(du -sh "$work" | cut -f1)
cd /
[ "${KEEP_QT_BUILD:-0}" = 1 ] || rm -rf "$work"
echo "Qt base $((base_done - started)) s, Qt Svg $((svg_done - base_done)) s," \
    "GoogleTest $(($(date +%s) - svg_done)) s on $JOBS jobs; build folder $du_build," \
    "installed $(du -sh "$prefix" | cut -f1)" >&2
# Written last: a build that stopped half-way is started again.
printf '%s\n' "$qt_version" "${qt_base_options[@]}" >"$prefix/.complete"
echo "$prefix"
