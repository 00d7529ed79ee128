# Sourced by the scripts of scripts/web/: the settings they share.
#   SHARED_DIR      the shared folder beside the checkout (default: <checkout>/../shared)
#   QT_SVG_ARCHIVE  the Qt Svg 6.4.2 source archive (default: $SHARED_DIR/third-party/...)
#   WEB_CACHE       where Qt for WebAssembly is kept (default: ~/.cache/damped-oscillations)
#   JOBS            parallel build jobs (default: the number of processors)

web_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
checkout=$(cd "$web_scripts/../.." && pwd)
SHARED_DIR=${SHARED_DIR:-$checkout/../shared}
QT_SVG_ARCHIVE=${QT_SVG_ARCHIVE:-$SHARED_DIR/third-party/qtsvg-everywhere-src-6.4.2.tar.xz}
WEB_CACHE=${WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/damped-oscillations}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
qt_version=6.4.2
. "$checkout/scripts/qt-source.sh"

# Debian's emscripten, found through the layout of an emscripten SDK that Qt's CMake files
# expect: a folder of links beside the cache. Debian ships its system libraries prebuilt.
emsdk=$WEB_CACHE/emsdk-debian
export EMSDK=$emsdk
# emcc finds Debian's acorn there.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

# Qt for WebAssembly is built with these options, whose hash names its cache folder; the
# build's own settings (prefix, toolchain) are added by build-qt.sh.
qt_base_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_thread=OFF
    # Debian's source has no bundled SQLite.
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
    # The page is downloaded on every first visit, a phone's network included: Qt is
    # optimized for size, and what the program never shows is left out (a static build
    # keeps what Qt's own code refers to, such as the views of the item editors, the
    # accessibility of every widget and the graphics view behind QWidget).
    -DFEATURE_optimize_size=ON
    -DFEATURE_graphicsview=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_spinbox=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_fontcombobox=OFF
    -DFEATURE_inputdialog=OFF
    -DFEATURE_progressdialog=OFF
    -DFEATURE_errormessage=OFF
    -DFEATURE_wizard=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_undoview=OFF
    -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_imageformat_bmp=OFF
    -DFEATURE_imageformat_ppm=OFF
    -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_islamiccivilcalendar=OFF
    -DFEATURE_jalalicalendar=OFF
)

make_emsdk_links() {
    local root=$emsdk/upstream/emscripten entry
    mkdir -p "$root"
    for entry in /usr/share/emscripten/*; do
        ln -sfn "$entry" "$root/$(basename "$entry")"
    done
    for entry in emcc em++ emar emranlib emcmake emconfigure emmake em-config emrun emsize; do
        [ -e "/usr/bin/$entry" ] && ln -sfn "/usr/bin/$entry" "$root/$entry"
    done
    # Read by Qt's CMake files only; emcc keeps Debian's own configuration.
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
}

# The cache folder of this configuration: the options, the patches, the emscripten version
# and the Qt Svg archive's checksum decide what gets built.
qt_prefix() {
    local hash
    hash=$({ printf '%s\n' "$qt_version" "${qt_base_options[@]}" "$QT_SVG_SHA256"
             cat "$web_scripts"/qt-patches/*.patch /usr/share/emscripten/emscripten-version.txt
           } | sha256sum | cut -c1-12)
    echo "$WEB_CACHE/qt-$qt_version-wasm-$hash"
}

qt_complete() { # prefix
    [ -f "$1/.complete" ]
}
