#!/usr/bin/env bash
# Uses the Windows package under Wine as a lab technician and a student would, in a
# fresh Wine prefix under one locale and at one display density: installs it silently,
# starts the installed program, checks that its window is as many times larger than at
# 96 dpi as the density says, plots the initial curve with Enter and compares its red and
# green pixels with those of the Linux build at that ratio, picks an example from the
# menu, calculates (T must read "6"), asks the window to close as a window manager's close
# box does (the exit code must be 0), then uninstalls silently and checks that nothing is
# left. Then the same with the MSI: msiexec /i and /x with /qn, the program started and
# plotting from the installed folder, and, given a later version's MSI, the upgrade to it.
#   check-package.sh <dist folder> <Linux program> <locale> <decimal separator> [<dpi>
#                    [<later version's MSI>]]
# Needs DISPLAY, a virtual X display, and LOCPATH holding the locale (see test.sh).
set -euo pipefail
dist=$1 linux_program=$2 locale=$3 separator=$4 dpi=${5:-96} later_msi=${6:-}
scripts=$(cd "$(dirname "$0")" && pwd)
installer=$(echo "$dist"/damped-oscillations-*-setup.exe)
msi=$(echo "$dist"/damped-oscillations-*-windows-x64.msi)
app_name="Затухающие колебания"
window_name='^Изучение затухающих'
ratio=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }')
run="$locale, $dpi dpi"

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
    echo "check-package.sh ($run): $*" >&2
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

# The size of a window's client area below its menu bar, in device pixels, and the menu
# bar's height: the X window, for Wine's windows the Windows client area, less the band at
# its top in the colour of its top-right corner. Measured until two measurements a fifth
# of a second apart agree: a window may still be laid out after it shows.
client_size() { # window
    import -window "$1" "$work/client.png" || return 1
    local width height
    read -r width height < <(identify -format '%w %h\n' "$work/client.png")
    convert "$work/client.png" -crop "1x$height+$((width - 3))+0" +repage txt:- |
        awk -F'[,: ]+' -v width="$width" -v height="$height" '
            /^[0-9]/ { colour = substr($0, index($0, ":"))
                       if ($2 == 0) top = colour; else if (!bar && colour != top) bar = $2 }
            END { if (bar) print width "x" height - bar, bar; else exit 1 }'
}
settled_client_size() { # window
    local previous= current= tries=100
    until [ -n "$current" ] && [ "$current" = "$previous" ]; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "the window's size did not settle or shows no menu bar"
        sleep 0.2
        previous=$current
        current=$(client_size "$1") || current=
    done
    echo "$current"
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

# Runs the same keys in the Linux build at the density's ratio and saves its plot after
# each step, as the reference: Enter plots, the example menu's second item plots again.
linux_window() { find_window "$window_name" || return 1; }
(
    export QT_QPA_PLATFORM=xcb
    [ "$dpi" = 96 ] || export QT_SCALE_FACTOR=$ratio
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
# the Tahoma behind Qt's default dialog font, and the silent install. Wine gives the
# density of the prefix's LogPixels to the programs started after it is set.
set_dpi() { # dots per inch
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
wineboot -i >/dev/null 2>&1
winecfg -v win10 >/dev/null 2>&1
wineserver -w
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
set_dpi "$dpi"
wine "$installer" /S || fail "the silent install failed"
wineserver -w
folder="$WINEPREFIX/drive_c/Program Files/$app_name"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$app_name.lnk"
[ -f "$folder/damped-oscillations.exe" ] || fail "the program is not in $folder"
[ -f "$shortcut" ] || fail "the Start-menu entry is missing"
uninstall_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall'
wine reg query "$uninstall_key\\damped-oscillations" /v DisplayVersion | grep "1\.00\.0008" >/dev/null ||
    fail "Apps & features lacks the display version 1.00.0008"

# The student's part: the installed program, started as the Start menu starts it.
program=
window=
start_program() {
    local started shown
    started=$(date +%s%N)
    wine "C:\\Program Files\\$app_name\\damped-oscillations.exe" &
    program=$!
    wine_window() { find_window "$window_name" || return 1; }
    wait_for "the window under Wine" wine_window
    shown=$(date +%s%N)
    window=$(wine_window)
    echo "check-package.sh ($run): the window showed $(((shown - started) / 1000000)) ms" \
        "after the start"
    xdotool windowfocus --sync "$window"
}
# Under Wine a close request has now and then gone unanswered (seen once in en_US.UTF-8,
# the window then closing on the next request): it is asked again every 20 s and said so,
# for two minutes at most.
close_program() {
    local status=0 waited=0
    "$scripts/close-window.py" "$window"
    while kill -0 "$program" 2>/dev/null; do
        sleep 0.5
        waited=$((waited + 1))
        [ "$waited" -lt 240 ] || fail "the program did not end within 2 minutes of the close request"
        if [ $((waited % 40)) -eq 0 ]; then
            echo "check-package.sh ($run): no end 20 s after the close request; asked again"
            "$scripts/close-window.py" "$window" || true
        fi
    done
    wait "$program" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status after the close request"
    # Its X window may outlive it a little: the next start must not find it.
    no_window() { ! find_window "$window_name"; }
    wait_for "the window to go" no_window
}

# Beyond 100 %: the window at 96 dpi first, whose client area the denser one must
# multiply by the ratio.
if [ "$dpi" != 96 ]; then
    set_dpi 96
    start_program
    base=$(settled_client_size "$window")
    close_program
    set_dpi "$dpi"
fi
start_program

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
echo "check-package.sh ($run): the plots equal the Linux build's at ratio $ratio," \
    "$(wc -l <"$work/linux-plot") and $(wc -l <"$work/linux-example") pixels"
measured=$(settled_client_size "$window")
read -r size menu_bar <<<"$measured"
if [ "$dpi" = 96 ]; then
    echo "check-package.sh ($run): the client area is $size pixels below a menu bar of $menu_bar"
else
    # The whole client area, menu bar included, scales: the menu bar's share follows the
    # menu font's height in whole pixels, which need not be the ratio's multiple.
    read -r base_size base_bar <<<"$base"
    whole=${size%x*}x$((${size#*x} + menu_bar))
    base_whole=${base_size%x*}x$((${base_size#*x} + base_bar))
    awk -v size="$whole" -v base="$base_whole" -v ratio="$ratio" 'BEGIN {
        split(size, s, "x"); split(base, b, "x")
        for (i = 1; i <= 2; i++) { d = s[i] - b[i] * ratio; if (d < -0.5 || d > 0.5) exit 1 } }' ||
        fail "the client area is $whole pixels, not $ratio times its $base_whole at 96 dpi"
    echo "check-package.sh ($run): the client area is $whole pixels (a menu bar of" \
        "$menu_bar), $ratio times its $base_whole at 96 dpi"
fi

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
echo "check-package.sh ($run): T = $period, λ = $decrement"
close_program

wine "C:\\Program Files\\$app_name\\uninstall.exe" /S || fail "the silent uninstall failed"
# The uninstaller runs on from a copy of itself: wait until it has finished.
wineserver -w
[ ! -e "$folder" ] || fail "the uninstall left $folder"
[ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu entry"
! wine reg query "$uninstall_key\\damped-oscillations" >/dev/null 2>&1 ||
    fail "the uninstall left $uninstall_key\\damped-oscillations"
echo "check-package.sh ($run): installed, used and uninstalled"

# The MSI, as group policy installs and removes it: silently, with msiexec.
property() { # msi property
    msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'
}
# A value of the registry as written, whatever the console's code page: regedit
# exports UTF-16.
# Under load Wine's regedit has now and then ended successfully before its file was there:
# it is asked again, and a key it never writes is a failure, not an empty value.
registry_value() { # key name
    local attempt
    for attempt in 1 2 3 4 5; do
        rm -f "$work/key.reg"
        wine regedit /E "$(winepath -w "$work/key.reg")" "$1" >/dev/null 2>&1 || return 0
        [ ! -s "$work/key.reg" ] || break
        sleep 1
    done
    [ -s "$work/key.reg" ] || fail "regedit exported nothing for $1"
    iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' |
        awk -v name="\"$2\"" 'index($0, name "=\"") == 1 {
            value = substr($0, length(name) + 3); sub(/"$/, "", value)
            gsub(/\\\\/, "\001", value); gsub(/\\"/, "\"", value); gsub(/\001/, "\\", value)
            print value }'
}
# Wine puts a per-machine package's Start-menu entry into the user's Start menu (its
# ProgramMenuFolder is the user's whatever ALLUSERS says), Windows into everyone's.
shortcuts() {
    find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/*' -name "$app_name.lnk"
}
msi_installs() { # msi
    local product version
    product=$(property "$1" ProductCode)
    version=$(property "$1" ProductVersion)
    wine msiexec /i "$(winepath -w "$1")" /qn ||
        fail "msiexec /i $(basename "$1") /qn ended with exit code $?"
    wineserver -w
    [ -f "$folder/damped-oscillations.exe" ] || fail "the MSI did not install into $folder"
    [ "$(shortcuts | wc -l)" -eq 1 ] || fail "the MSI made $(shortcuts | wc -l) Start-menu entries, not one"
    local key=$uninstall_key\\$product
    [ "$(registry_value "$key" DisplayName)" = "$app_name" ] ||
        fail "Apps & features shows \"$(registry_value "$key" DisplayName)\", not \"$app_name\""
    [ "$(registry_value "$key" DisplayVersion)" = "$version" ] ||
        fail "Apps & features lacks the version $version"
    [ "$(registry_value "$key" Publisher)" = "$(property "$1" Manufacturer)" ] ||
        fail "Apps & features shows the publisher \"$(registry_value "$key" Publisher)\""
    [ "$(registry_value "$key" InstallLocation)" = "C:\\Program Files\\$app_name\\" ] ||
        fail "Apps & features shows the folder \"$(registry_value "$key" InstallLocation)\""
    echo "check-package.sh ($run): msiexec /i $(basename "$1") /qn installed $product," \
        "version $version, into $(registry_value "$key" InstallLocation)"
}
cached_packages() {
    [ ! -d "$WINEPREFIX/drive_c/windows/Installer" ] ||
        find "$WINEPREFIX/drive_c/windows/Installer" -type f | sort
}
cached_before=$(cached_packages)
msi_installs "$msi"
start_program
xdotool key Return
wait_for "the installed MSI's plot to equal the Linux build's" same_as "$window" "$work/linux-plot"
close_program
installed=$msi
if [ -n "$later_msi" ]; then
    msi_installs "$later_msi"
    ! wine reg query "$uninstall_key\\$(property "$msi" ProductCode)" >/dev/null 2>&1 ||
        fail "the later version left the earlier one under Apps & features"
    echo "check-package.sh ($run): the later version replaced the earlier one"
    installed=$later_msi
fi
wine msiexec /x "$(winepath -w "$installed")" /qn ||
    fail "msiexec /x $(basename "$installed") /qn ended with exit code $?"
wineserver -w
[ ! -e "$folder" ] || fail "the MSI's removal left $folder"
[ -z "$(shortcuts)" ] || fail "the MSI's removal left the Start-menu entry $(shortcuts)"
! wine reg query "$uninstall_key\\$(property "$installed" ProductCode)" >/dev/null 2>&1 ||
    fail "the MSI's removal left its entry under Apps & features"
[ "$(cached_packages)" = "$cached_before" ] ||
    fail "the MSI's removal left the cached package in C:\\windows\\Installer"
echo "check-package.sh ($run): the MSI installed, ran and was removed"
