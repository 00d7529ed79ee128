#!/usr/bin/env bash
# Uses the Windows package under Wine as a lab technician and a student would, in a
# fresh Wine prefix under one locale: installs it silently, starts the installed program,
# plots the initial curve with Enter and compares its red and green pixels with those
# of the Linux build, picks an example from the menu, calculates (T must read "6"), asks
# the window to close as a window manager's close box does (the exit code must be 0),
# then uninstalls silently and checks that nothing is left.
#   check-package.sh <dist folder> <Linux program> <locale> <decimal separator>
# Needs DISPLAY, a virtual X display, and LOCPATH holding the locale (see test.sh).
set -euo pipefail
dist=$1 linux_program=$2 locale=$3 separator=$4
scripts=$(cd "$(dirname "$0")" && pwd)
installer=$(echo "$dist"/damped-oscillations-*-setup.exe)
app_name="Затухающие колебания"
window_name='^Изучение затухающих'

work=$(mktemp -d "${TMPDIR:-/tmp}/windows-package.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all LC_ALL=$locale
# The installed program must find everything in its own folder.
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_SCALE_FACTOR LANG LANGUAGE LC_NUMERIC
linux=
cleanup() {
    [ -z "$linux" ] || kill "$linux" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "check-package.sh ($locale): $*" >&2
    exit 1
}

# Retries a check every tenth of a second for at most a minute.
wait_for() { # description command...
    local description=$1 tries=600
    shift
    until "$@" >/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "timed out waiting for $description"
        sleep 0.1
    done
}

find_window() { # pattern
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && echo "$id"
}

# The pure red and green pixels of a window, one "colour x y" a line, counted from the
# top-left corner of the box around them: the plot is compared, not the decoration
# around it, whose size follows the fonts.
plot_pixels() { # window file
    import -window "$1" "$work/shot.png"
    convert "$work/shot.png" txt:- | awk -F'[,: ]+' '
        /#FF0000|#00FF00/ { colour = /#FF0000/ ? "red" : "green"
                            n++; c[n] = colour; x[n] = $1; y[n] = $2
                            if (n == 1 || $1 < mx) mx = $1; if (n == 1 || $2 < my) my = $2 }
        END { for (i = 1; i <= n; i++) print c[i], x[i] - mx, y[i] - my }' |
        sort >"$2"
}

# The text of the focused field, through the clipboard, which Wine shares with X.
copied_text() {
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard
}

# Runs the same keys in the Linux build and saves its plot after each step, as the
# reference: Enter plots, the example menu's second item plots again.
linux_window() { find_window "$window_name" || return 1; }
(
    export QT_QPA_PLATFORM=xcb
    unset WINEPREFIX
    exec "$linux_program"
) &
linux=$!
wait_for "the Linux window" linux_window
window=$(linux_window)
xdotool windowfocus --sync "$window"
same_as_before() { # window file
    plot_pixels "$1" "$2.next"
    if [ -s "$2.next" ] && cmp -s "$2" "$2.next"; then return 0; fi
    mv "$2.next" "$2"
    return 1
}
xdotool key Return
: >"$work/linux-plot"
wait_for "the end of the Linux plot" same_as_before "$window" "$work/linux-plot"
xdotool key alt
sleep 0.3
xdotool key Return Down Return
: >"$work/linux-example"
wait_for "the end of the Linux example" same_as_before "$window" "$work/linux-example"
kill "$linux"
wait "$linux" 2>/dev/null || true
linux=

# The technician's part: a fresh prefix of Windows 10 with Wine's fonts, which include
# the Tahoma behind Qt's default dialog font, and the silent install.
wineboot -i >/dev/null 2>&1
winecfg -v win10 >/dev/null 2>&1
wineserver -w
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
wine "$installer" /S || fail "the silent install failed"
wineserver -w
folder="$WINEPREFIX/drive_c/Program Files/$app_name"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$app_name.lnk"
[ -f "$folder/damped-oscillations.exe" ] || fail "the program is not in $folder"
[ -f "$shortcut" ] || fail "the Start-menu entry is missing"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\damped-oscillations'
wine reg query "$uninstall_key" /v DisplayVersion | grep "1\.00\.0008" >/dev/null ||
    fail "Apps & features lacks the display version 1.00.0008"

# The student's part.
started=$(date +%s%N)
wine "C:\\Program Files\\$app_name\\damped-oscillations.exe" &
program=$!
wine_window() { find_window "$window_name" || return 1; }
wait_for "the window under Wine" wine_window
shown=$(date +%s%N)
echo "check-package.sh ($locale): the window showed $(((shown - started) / 1000000)) ms after the start"
window=$(wine_window)
xdotool windowfocus --sync "$window"

same_as() { # window reference
    plot_pixels "$1" "$work/wine-plot"
    cmp -s "$work/wine-plot" "$2"
}
xdotool key Return
wait_for "the plot to equal the Linux build's" same_as "$window" "$work/linux-plot"
xdotool key alt
sleep 0.3
xdotool key Return Down Return
wait_for "the example's plot to equal the Linux build's" same_as "$window" "$work/linux-example"
echo "check-package.sh ($locale): the plots equal the Linux build's," \
    "$(wc -l <"$work/linux-plot") and $(wc -l <"$work/linux-example") pixels"

# Focus is back on Построить: two tabs reach Подсчитать, six more the field T, one λ.
xdotool key Tab Tab space
xdotool key Tab Tab Tab Tab Tab Tab
period=$(copied_text)
[ "$period" = 6 ] || fail "T reads \"$period\", not \"6\""
xdotool key Tab
decrement=$(copied_text)
case "$decrement" in
    -0"$separator"916290731874*) ;;
    *) fail "λ reads \"$decrement\", not -0${separator}916290731874…" ;;
esac
echo "check-package.sh ($locale): T = $period, λ = $decrement"

"$scripts/close-window.py" "$window"
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with exit code $status after the close request"

wine "C:\\Program Files\\$app_name\\uninstall.exe" /S || fail "the silent uninstall failed"
# The uninstaller runs on from a copy of itself: wait until it has finished.
wineserver -w
[ ! -e "$folder" ] || fail "the uninstall left $folder"
[ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu entry"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall left $uninstall_key"
echo "check-package.sh ($locale): installed, used and uninstalled"
