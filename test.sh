#!/usr/bin/env bash
# Installs what is missing, builds with tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
setup_packages scripts/debian-packages.txt
jobs=$(build_jobs)

# The number engine on its own, configured without the toolkit: it must need none.
cmake -S . -B build/core -DWITH_UI=OFF -DWARNINGS_AS_ERRORS=ON
cmake --build build/core -j "$jobs"
ctest --test-dir build/core --output-on-failure -j "$jobs"

# The whole program with its tests; the windows run on the offscreen platform.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON
cmake --build build/test -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure -j "$jobs"

# The computation under libFuzzer, each target for a bounded time, side by side.
if command -v clang++ >/dev/null; then
    cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DWITH_UI=OFF -DBUILD_TESTING=OFF -DFUZZ=ON -DWARNINGS_AS_ERRORS=ON
    cmake --build build/fuzz -j "$jobs"
    scripts/fuzz.sh build/fuzz "${FUZZ_SECONDS:-30}"
else
    echo "clang++ not found: the fuzz targets are skipped"
fi

# The Windows package: Qt and the program cross-built with MinGW-w64 (Qt once, into a
# cache outside the checkout), every test program run under Wine, then the installer
# installed, used and uninstalled there.
scripts/windows/test.sh

# The browser build: Qt for WebAssembly (once, into the same cache), the program and its
# site, driven in headless Chromium.
scripts/web/test.sh

# The whole program again, every part instrumented: a memory fault, a leak or undefined
# behaviour in any test ends that test with a failure. The window tests run offscreen and
# again as on a desktop (Xvfb, a window manager, a session bus), and the close soak starts
# the program there and closes it amid held Enter. It runs last, so that the closing lines
# are a test summary.
setup_packages scripts/sanitize-packages.txt
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON -DSANITIZE=ON
cmake --build build/sanitize -j "$jobs"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
