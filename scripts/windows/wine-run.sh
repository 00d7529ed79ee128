#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: ctest's emulator in that build. The
# prefix, the display and WINEPATH come from scripts/windows/test.sh. The window tests
# run on Qt's windows platform, whatever platform a test names for Linux: offscreen does
# not work under Wine.
#   WINE_DPI  the display's density for a window test, in dots per inch (default 96,
#             100 %; 144 is 150 %, 192 is 200 %)
set -euo pipefail
: "${WINEPREFIX:?run the Windows tests through scripts/windows/test.sh}"
: "${DISPLAY:?run the Windows tests through scripts/windows/test.sh}"
export WINEDEBUG=-all QT_QPA_PLATFORM=windows

# With the lock held: Wine hands the prefix's LogPixels to every program started after
# it is set, and Qt scales the windows by it, as Windows does with the display's scale.
if [ "${1-}" = --window-test ]; then
    shift
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$WINE_DPI" /f \
        >/dev/null
    exec wine "$@"
fi

# Under Wine, what a Qt Test program writes to its standard output is lost: it writes
# its log to a file instead, shown when it ends. The window tests share one display, where
# one window at a time is active, and the prefix's density: they run one after another,
# the others side by side.
program=$1
if x86_64-w64-mingw32-objdump -p "$program" | grep 'DLL Name: Qt6Test.dll' >/dev/null; then
    case "${WINE_DPI:=96}" in
        '' | *[!0-9]*) echo "wine-run.sh: WINE_DPI must be a number of dots per inch" >&2; exit 2 ;;
    esac
    export WINE_DPI
    log=$(mktemp --suffix=.txt)
    status=0
    # The log's Windows name through the prefix's Z: drive, the whole file system, as
    # WINEPATH names the DLLs. Not winepath: a Wine program itself, its answer once made
    # no file name while many tests started at once.
    flock --close "$WINEPREFIX/.window-tests.lock" "$0" --window-test "$@" \
        -o "Z:${log//\//\\},txt" || status=$?
    # Qt reports each window's call of a function that Wine leaves unimplemented when the
    # density is not 96 dpi; the window is scaled all the same.
    grep -v 'EnableNonClientDpiScaling() failed .* (Call not implemented.)' "$log" || true
    rm -f "$log"
    exit "$status"
fi
exec wine "$@"
