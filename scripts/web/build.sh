#!/usr/bin/env bash
# Builds the program for WebAssembly against the cached Qt (scripts/web/build-qt.sh makes
# it when missing) in build/web/program, or the folder given. Settings: see common.sh.
set -euo pipefail
. "$(dirname "$0")/common.sh"
build=${1:-$checkout/build/web/program}
prefix=$("$web_scripts/build-qt.sh")

# The computation's header-only libraries come from the building machine through a folder
# holding only them, so that no other host header reaches the WebAssembly build.
host_headers=$build/host-headers
mkdir -p "$host_headers"
for library in boost fast_float fmt; do
    ln -sfn "/usr/include/$library" "$host_headers/$library"
done
cmake -S "$checkout" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DBOOST_MATH_INCLUDE_DIR="$host_headers" -DFAST_FLOAT_INCLUDE_DIR="$host_headers" \
    -DFMT_INCLUDE_DIR="$host_headers" \
    -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF -DWARNINGS_AS_ERRORS=ON
cmake --build "$build" --parallel "$JOBS" --target damped-oscillations
