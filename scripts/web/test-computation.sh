#!/usr/bin/env bash
# The computation's tests as WebAssembly: the number engine, its GoogleTest tests and the
# fuzz targets' checks over their seed corpora, compiled with Debian's emscripten and run
# under node through CTest, as on Linux. Needs no Qt. Exits non-zero on any failure.
#   scripts/web/test-computation.sh [build-dir]   (default: build/web-computation)
#   JOBS  parallel build jobs and tests (default: the number of processors)
set -euo pipefail
checkout=$(cd "$(dirname "$0")/../.." && pwd)
. "$checkout/scripts/setup.sh"
setup_packages "$checkout/scripts/web/computation-packages.txt"

build=${1:-$checkout/build/web-computation}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${JOBS:-$(build_jobs)}
# Debian's emcc finds its acorn there.
export NODE_PATH=/usr/share/nodejs

# emcmake would run the tests under node with an option that node 20 refuses.
emscripten=(-DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
            -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)")
# Exceptions are this program's failures, so they must be caught as on the desktop
# (emscripten only throws by default). The tests read the seed corpora from the disk
# through node and grow their memory as they need. They load their .wasm synchronously:
# the asynchronous loader of emscripten 3.1.6 fetches it by its path when a global fetch
# exists, as in node 18 and later, and fails.
exceptions=(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
cxx_flags="${exceptions[*]}"
link_flags="${exceptions[*]} -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0"

# GoogleTest from Debian's source, built for WebAssembly into the build folder.
googletest=$build/googletest
if [ ! -f "$googletest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" "${emscripten[@]}" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$googletest" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON \
        -DCMAKE_CXX_FLAGS="$cxx_flags" >/dev/null
    cmake --build "$build/googletest-build" -j "$jobs" >/dev/null
    cmake --install "$build/googletest-build" >/dev/null
fi

link_host_headers "$build/host-headers"
cmake -S "$checkout" -B "$build/program" "${emscripten[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DWITH_UI=OFF -DBUILD_BENCHMARKS=OFF -DWARNINGS_AS_ERRORS=ON \
    "${host_header_options[@]}" -DGTest_DIR="$googletest/lib/cmake/GTest" \
    -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$link_flags" >/dev/null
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
