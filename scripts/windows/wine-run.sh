#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: ctest's emulator in that build. The
# prefix, the display and WINEPATH come from scripts/windows/test.sh. The window tests
# run on Qt's windows platform, whatever platform a test names for Linux: offscreen does
# not work under Wine.
set -euo pipefail
: "${WINEPREFIX:?run the Windows tests through scripts/windows/test.sh}"
: "${DISPLAY:?run the Windows tests through scripts/windows/test.sh}"
export WINEDEBUG=-all QT_QPA_PLATFORM=windows
exec wine "$@"
