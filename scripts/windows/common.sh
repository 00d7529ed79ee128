# Sourced by the scripts of scripts/windows/: the settings they share.
#   SHARED_DIR      the shared folder beside the checkout (default: <checkout>/../shared)
#   QT_SVG_ARCHIVE  the Qt Svg 6.4.2 source archive (default: $SHARED_DIR/third-party/...)
#   WINDOWS_CACHE   where the cross-built Qt is kept (default: ~/.cache/damped-oscillations)
#   JOBS            parallel build jobs (default: the number of processors)

windows_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
checkout=$(cd "$windows_scripts/../.." && pwd)
SHARED_DIR=${SHARED_DIR:-$checkout/../shared}
QT_SVG_ARCHIVE=${QT_SVG_ARCHIVE:-$SHARED_DIR/third-party/qtsvg-everywhere-src-6.4.2.tar.xz}
WINDOWS_CACHE=${WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/damped-oscillations}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
toolchain_file=$windows_scripts/mingw-w64-x86_64.cmake
qt_version=6.4.2
. "$checkout/scripts/setup.sh"
. "$checkout/scripts/qt-source.sh"

# Qt for Windows is built with these options, whose hash names its cache folder; the
# build's own settings (prefix, toolchain) are added by build-qt.sh.
qt_base_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_opengl=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF
    # The +dfsg source lacks wintab.h.
    -DFEATURE_tabletevent=OFF
    # Without Direct2D, the DirectWrite 3 font database would be left undefined.
    -DFEATURE_direct2d=OFF
    -DFEATURE_directwrite3=OFF
    # Photos of a scope's screen are JPEG: Qt's own copy of libjpeg reads them.
    -DFEATURE_jpeg=ON
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
)

# The cache folder of this configuration: the options, the toolchain file and the Qt Svg
# archive's checksum decide what gets built.
qt_prefix() {
    local hash
    hash=$({ printf '%s\n' "$qt_version" "${qt_base_options[@]}" "$QT_SVG_SHA256"
             cat "$toolchain_file"; } | sha256sum | cut -c1-12)
    echo "$WINDOWS_CACHE/qt-$qt_version-mingw64-$hash"
}

qt_complete() { # prefix
    [ -f "$1/.complete" ]
}

# Configures the program's Windows build against the Qt in prefix. Its tests run under
# Wine through wine-run.sh, which also lists the GoogleTest cases when ctest starts.
# Release is built with -O2: at -O3, MinGW's GCC 12 reports a false -Wrestrict inside
# std::string (GCC bug 105329).
#
# The computation's header-only libraries come from the building machine, through a
# folder of links to just them (link_host_headers).
configure_windows_build() { # prefix build-dir [cmake options...]
    local prefix=$1 build=$2
    shift 2
    link_host_headers "$build/host-headers"
    cmake -S "$checkout" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        "${host_header_options[@]}" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain_file" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$windows_scripts/wine-run.sh" \
        -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
        -DBUILD_BENCHMARKS=OFF -DWARNINGS_AS_ERRORS=ON "$@"
}
