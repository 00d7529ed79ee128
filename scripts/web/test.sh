#!/usr/bin/env bash
# The browser build's tests: the computation's tests under node; Qt for WebAssembly (built
# once into the cache), the program and its site, then the site served on loopback and
# driven in headless Chromium over the DevTools protocol (browser-test.py, its checks in
# checks/), then in Firefox ESR over WebDriver BiDi and in WebKitGTK's MiniBrowser over
# WebDriver on a virtual X display, where the plot is compared with the Linux build's.
# Settings: see common.sh;
#   WEB_TEST_PORT     the first of five loopback ports the tests use (default 8130)
#   WEB_TEST_DISPLAY  the first of the X display numbers tried for the Linux build
#                     (default 81; the first free of it and the eight after it is used)
#   LINUX_PROGRAM     the Linux build (default: build/test's, else built in build/release)
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$checkout/scripts/setup.sh"

# The computation's own tests as WebAssembly under node.
"$web_scripts/test-computation.sh" "$checkout/build/web/computation"

site=$("$web_scripts/package.sh" | tail -n 2 | head -n 1)

linux_program=${LINUX_PROGRAM:-$checkout/build/test/app/damped-oscillations}
if [ ! -x "$linux_program" ]; then
    setup_packages "$checkout/scripts/debian-packages.txt"
    cmake -S "$checkout" -B "$checkout/build/release" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF
    cmake --build "$checkout/build/release" --parallel "$JOBS" --target damped-oscillations
    linux_program=$checkout/build/release/app/damped-oscillations
fi

# A virtual display for the Linux build, the first free one of the range; it ends with
# this script.
xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true' EXIT
. "$checkout/scripts/x-display.sh"
first=${WEB_TEST_DISPLAY:-81}
start_xvfb "$first" $((first + 8)) 1600x1200x24

DISPLAY=":$display" /usr/bin/python3 "$web_scripts/browser-test.py" "$site" \
    "${WEB_TEST_PORT:-8130}" "$web_scripts/linux-plot-pixels.sh" "$linux_program"

# On phones and tablets, emulated: the touch layout, taps, swipes and a rotation.
DISPLAY=":$display" /usr/bin/python3 "$web_scripts/phone-test.py" "$site" \
    $((${WEB_TEST_PORT:-8130} + 3)) "$web_scripts/linux-plot-pixels.sh" "$linux_program"
