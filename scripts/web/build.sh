#!/usr/bin/env bash
# Builds the program for WebAssembly against the cached Qt (scripts/web/build-qt.sh makes
# it when missing) in build/web/program, or the folder given; with targets after the
# folder, those instead (bench/run.sh builds its minimal page so, with the program's Qt
# and options). Settings: see common.sh.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$checkout/scripts/setup.sh"
build=${1:-$checkout/build/web/program}
targets=("${@:2}")
benchmarks=ON
[ ${#targets[@]} -gt 0 ] || { targets=(damped-oscillations); benchmarks=OFF; }
prefix=$("$web_scripts/build-qt.sh")
# A folder configured against another Qt build (other patches, other options) is
# configured afresh: CMake would go on using the Qt it found first.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qxF "Qt6_DIR:PATH=$prefix/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi

# The computation's header-only libraries come from the building machine through a folder
# holding only them, so that no other host header reaches the WebAssembly build.
link_host_headers "$build/host-headers"
cmake -S "$checkout" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    "${host_header_options[@]}" \
    -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=$benchmarks -DWARNINGS_AS_ERRORS=ON
cmake --build "$build" --parallel "$JOBS" --target "${targets[@]}"
