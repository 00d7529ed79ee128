#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: ctest's emulator in that build. The
# prefix, the display and WINEPATH come from scripts/windows/test.sh. The window tests
# run on Qt's windows platform, whatever platform a test names for Linux: offscreen does
# not work under Wine.
set -euo pipefail
: "${WINEPREFIX:?run the Windows tests through scripts/windows/test.sh}"
: "${DISPLAY:?run the Windows tests through scripts/windows/test.sh}"
export WINEDEBUG=-all QT_QPA_PLATFORM=windows

# Under Wine, what a Qt Test program writes to its standard output is lost: it writes
# its log to a file instead, shown when it ends. The window tests share one display, where
# one window at a time is active: they run one after another, the others side by side.
program=$1
if x86_64-w64-mingw32-objdump -p "$program" | grep 'DLL Name: Qt6Test.dll' >/dev/null; then
    log=$(mktemp --suffix=.txt)
    status=0
    flock "$WINEPREFIX/.window-tests.lock" wine "$@" -o "$(winepath -w "$log"),txt" || status=$?
    cat "$log"
    rm -f "$log"
    exit "$status"
fi
exec wine "$@"
