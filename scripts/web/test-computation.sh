#!/usr/bin/env bash
# The computation's tests as WebAssembly: the number engine, its GoogleTest tests and the
# fuzz targets' checks over their seed corpora, compiled with Debian's emscripten and run
# under node through CTest, as on Linux. Needs no Qt. Exits non-zero on any failure.
#   scripts/web/test-computation.sh [build-dir]   (default: build/web-computation)
#   JOBS  parallel build jobs and tests (default: the number of processors)
set -euo pipefail
checkout=$(cd "$(dirname "$0")/../.." && pwd)
. "$checkout/scripts/setup.sh"
. "$checkout/scripts/web/emscripten.sh"
setup_packages "$checkout/scripts/web/computation-packages.txt"

build=${1:-$checkout/build/web-computation}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${JOBS:-$(build_jobs)}
emscripten_options "$build"

# GoogleTest from Debian's source, built for WebAssembly into the build folder.
googletest=$build/googletest
if [ ! -f "$googletest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" "${emscripten_cmake_options[@]}" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$googletest" -DBUILD_GMOCK=OFF \
        -Dgtest_disable_pthreads=ON >/dev/null
    cmake --build "$build/googletest-build" -j "$jobs" >/dev/null
    cmake --install "$build/googletest-build" >/dev/null
fi

cmake -S "$checkout" -B "$build/program" "${emscripten_cmake_options[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DWITH_UI=OFF -DBUILD_BENCHMARKS=OFF -DWARNINGS_AS_ERRORS=ON \
    -DGTest_DIR="$googletest/lib/cmake/GTest" >/dev/null
cmake --build "$build/program" -j "$jobs" >/dev/null

log=$build/ctest.log
if ctest --test-dir "$build/program" -j "$jobs" --output-on-failure >"$log" 2>&1; then
    status=0
else
    status=1
    grep -v -E '^ *(Start|[0-9]+/[0-9]+ Test) ' "$log" >&2 || true
fi
echo "computation under node ($(node --version)): $(grep -E 'tests passed' "$log" || echo 'no test summary')"
exit "$status"
