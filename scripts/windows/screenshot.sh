#!/usr/bin/env bash
# Takes the pictures of the Windows build under Wine: docs/screenshot-wine-96.png and
# docs/screenshot-wine-144.png, the main window after a plot of the initial curve at 96
# and at 144 dpi (150 %), under Russian regional settings. Makes the package first
# (package.sh), then runs the portable folder's program in a fresh Wine prefix on a
# virtual X display, presses Enter as a user would and saves the window once the plot
# has ended; the pointer stays off the window and the files carry no time stamps.
#   SCREENSHOT_DISPLAY  the first X display number xvfb-run tries (default: its own, 99)
set -euo pipefail
. "$(dirname "$0")/common.sh"

if [ "${1:-}" != --on-display ]; then
    . "$checkout/scripts/setup.sh"
    setup_packages "$windows_scripts/packages.txt"
    setup_packages "$checkout/scripts/screenshot-packages.txt"
    "$windows_scripts/package.sh"
    exec xvfb-run -a ${SCREENSHOT_DISPLAY:+-n "$SCREENSHOT_DISPLAY"} \
        -s "-screen 0 1600x1200x24" "$0" --on-display
fi

build=${WINDOWS_BUILD_DIR:-$checkout/build/windows}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
program_folder=${WINDOWS_DIST_DIR:-$build/dist}/damped-oscillations-$version-windows-x64
export LOCPATH=$build/locales
mkdir -p "$LOCPATH"
[ -d "$LOCPATH/ru_RU.UTF-8" ] || localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8"
work=$(mktemp -d "${TMPDIR:-/tmp}/windows-screenshot.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all LC_ALL=ru_RU.UTF-8
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_SCALE_FACTOR LANG LANGUAGE LC_NUMERIC
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

# Retries a check every fifth of a second for at most two minutes.
wait_for() { # description command...
    local description=$1 tries=600
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || { echo "screenshot.sh: timed out waiting for $description" >&2; exit 1; }
        sleep 0.2
    done
}
capture() { # window file
    import -window "$1" -strip -define png:exclude-chunks=date,time "$2"
}

wineboot -i >/dev/null 2>&1
winecfg -v win10 >/dev/null 2>&1
wineserver -w
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
xdotool mousemove 0 0
mkdir -p "$checkout/docs"
for dpi in 96 144; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    wine "$(winepath -w "$program_folder/damped-oscillations.exe")" &
    program=$!
    main_window() { main=$(xdotool search --onlyvisible --name '^Изучение затухающих' | head -n 1); }
    wait_for "the window" main_window
    xdotool windowfocus --sync "$main"
    xdotool key Return
    # Ended once three captures in a row show the same red and green pixels.
    shot=$work/shot.png
    : >"$work/previous"
    same=0
    plot_ended() {
        capture "$main" "$shot"
        convert "$shot" txt:- | grep -E '#FF0000|#00FF00' >"$work/points" || true
        if [ -s "$work/points" ] && cmp -s "$work/points" "$work/previous"; then
            same=$((same + 1))
        else
            same=0
            mv "$work/points" "$work/previous"
        fi
        [ "$same" -ge 2 ]
    }
    wait_for "the end of the plot at $dpi dpi" plot_ended
    picture=$checkout/docs/screenshot-wine-$dpi.png
    capture "$main" "$picture"
    "$windows_scripts/close-window.py" "$main"
    wait "$program"
    gone() { ! xdotool search --onlyvisible --name '^Изучение затухающих' >/dev/null; }
    wait_for "the window to close" gone
    # Recompressed without loss.
    zopflipng -y -m "$picture" "$picture" >/dev/null
    echo "screenshot.sh: docs/screenshot-wine-$dpi.png, $(identify -format '%wx%h' "$picture")" \
        "pixels, $(stat -c %s "$picture") bytes"
done
