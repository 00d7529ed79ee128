#!/usr/bin/env bash
# The Windows part of the tests. Makes the package (package.sh, which builds Qt for
# Windows when its cache is missing) and checks it signed with a test certificate
# (check-signing.sh), builds the tests for Windows and runs them under Wine on a virtual
# X display: every GoogleTest and Qt Test program through ctest, save those labelled
# linux_only or not_under_wine, the window tests also at 125 %, 150 % and 200 % (labelled
# wine_dpi), then the package as a technician and a student use it (check-package.sh),
# under a comma and a point locale, at 96 and 144 dpi, the MSI's upgrade to a later
# version in the first run. Settings: see common.sh;
#   LINUX_PROGRAM  the Linux build that the plots are compared with (default: the one
#                  of build/test, else a Release build in build/release)
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$checkout/scripts/setup.sh"
setup_packages "$windows_scripts/packages.txt"

build=${WINDOWS_BUILD_DIR:-$checkout/build/windows}
export WINDOWS_BUILD_DIR=$build
"$windows_scripts/package.sh"
prefix=$("$windows_scripts/build-qt.sh")
cmake --build "$build" --parallel "$JOBS"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
cmake -DEXECUTABLE="$build/dist/damped-oscillations-$version-windows-x64/damped-oscillations.exe" \
    -DVERSION="$version" -P "$windows_scripts/CheckVersionRecord.cmake"
"$windows_scripts/check-signing.sh" "$build"

linux_program=${LINUX_PROGRAM:-$checkout/build/test/app/damped-oscillations}
if [ ! -x "$linux_program" ]; then
    setup_packages "$checkout/scripts/debian-packages.txt"
    cmake -S "$checkout" -B "$checkout/build/release" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF
    cmake --build "$checkout/build/release" --parallel "$JOBS"
    linux_program=$checkout/build/release/app/damped-oscillations
fi

# The two locales, compiled into the build folder: Wine takes the regional settings from
# LC_ALL and needs the locale to exist for file names beyond ASCII.
export LOCPATH=$build/locales
mkdir -p "$LOCPATH"
for locale in ru_RU en_US; do
    [ -d "$LOCPATH/$locale.UTF-8" ] || localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8"
done

# A virtual display with the first free number of :91 to :99, and a Wine prefix for the
# tests; both end with this script.
xvfb=
manager=
export WINEPREFIX=$build/wine-tests
cleanup() {
    WINEPREFIX=$build/wine-tests wineserver -k 2>/dev/null || true
    [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
. "$checkout/scripts/x-display.sh"
start_xvfb 91 99 1280x1024x24
export DISPLAY=":$display"

# The tests find Qt's and MinGW's DLLs on WINEPATH, as a Windows PATH.
if [ ! -f "$WINEPREFIX/.ready" ]; then
    rm -rf "$WINEPREFIX"
    WINEDEBUG=-all wineboot -i >/dev/null 2>&1
    WINEDEBUG=-all winecfg -v win10 >/dev/null 2>&1
    wineserver -w
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    touch "$WINEPREFIX/.ready"
fi
windows_path() { echo "Z:${1//\//\\}"; }
WINEPATH="$(windows_path "$prefix/bin");$(windows_path "$(echo /usr/lib/gcc/x86_64-w64-mingw32/*-posix)")"
WINEPATH+=";$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
# The window tests run under a window manager, as on every desktop. Wine waits for one to
# mark each window it hides as withdrawn, up to two seconds a window: without one, every
# closed window of a test costs that wait.
# The runs of the program after them type into its windows on the bare display, as their
# keys are written for.
start_window_manager "$build/.window-manager-started" "$build/openbox.log"
# Left out: what needs Linux itself (linux_only) and what does not work under Wine
# (not_under_wine; see the tests' CMakeLists.txt in ui/), among them the runs at other ratios by
# QT_SCALE_FACTOR, which the wine_dpi runs replace (WineDpiTests.cmake). A pass of the
# event loop takes longer under Wine, so the random stress run is shorter there.
STRESS_ACTIONS=100 ctest --test-dir "$build" --output-on-failure -j "$JOBS" \
    -LE 'linux_only|not_under_wine'
wineserver -k 2>/dev/null || true
kill "$manager"
wait "$manager" 2>/dev/null || true
manager=
unset WINEPATH

# The journal survives the program killed outright, as the Linux test checks it: the
# portable folder's program, its recovery file in the user's AppData.
LC_ALL=ru_RU.UTF-8 WINEDEBUG=-all "$checkout/app/tests/recovery-after-kill.sh" \
    "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/damped-oscillations" \
    env -u QT_QPA_PLATFORM wine \
    "$(winepath -w "$build/dist/damped-oscillations-$version-windows-x64/damped-oscillations.exe")"
wineserver -k 2>/dev/null || true

# The MSI of the next version, made from the same folder, replaces this one.
later_version=$(awk -F. '{ printf "%s.%s.%04d", $1, $2, $3 + 1 }' <<<"$version")
later_msi=$build/later/damped-oscillations-$later_version-windows-x64.msi
mkdir -p "$build/later"
"$windows_scripts/make-msi.sh" "$build" "$build/dist/damped-oscillations-$version-windows-x64" \
    "$later_version" "$later_msi"

"$windows_scripts/check-package.sh" "$build/dist" "$linux_program" ru_RU.UTF-8 "," 96 "$later_msi"
"$windows_scripts/check-package.sh" "$build/dist" "$linux_program" en_US.UTF-8 "." 96
"$windows_scripts/check-package.sh" "$build/dist" "$linux_program" ru_RU.UTF-8 "," 144
"$windows_scripts/check-package.sh" "$build/dist" "$linux_program" en_US.UTF-8 "." 144
