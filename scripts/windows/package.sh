#!/usr/bin/env bash
# Makes the Windows package: builds Qt for Windows when its cache is missing (see
# build-qt.sh), builds the program against it and writes, in build/windows/dist,
#   damped-oscillations-<version>-windows-x64/      the portable folder
#   damped-oscillations-<version>-windows-x64.zip   that folder, zipped
#   damped-oscillations-<version>-setup.exe         the installer (NSIS)
# Arguments go to cmake, e.g. -DWINDOWS_PUBLISHER="Кафедра физики". WINDOWS_BUILD_DIR
# changes the build folder (default build/windows); other settings: see common.sh.
set -euo pipefail
. "$(dirname "$0")/common.sh"

prefix=$("$windows_scripts/build-qt.sh")
build=${WINDOWS_BUILD_DIR:-$checkout/build/windows}
configure_windows_build "$prefix" "$build" "$@"
cmake --build "$build" --parallel "$JOBS" --target damped-oscillations

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=damped-oscillations-$version-windows-x64
dist=$build/dist
folder=$dist/$name
rm -rf "$dist"
mkdir -p "$folder"

# The executable and the plug-ins it loads: the platform, the style and, for its SVG
# pictures and icon, the SVG image format and icon engine.
# qt_standard_project_setup puts every Windows executable at the top of the build.
cp "$build/damped-oscillations.exe" "$folder/"
for plugin in platforms/qwindows styles/qwindowsvistastyle imageformats/qsvg \
    iconengines/qsvgicon; do
    mkdir -p "$folder/$(dirname "$plugin")"
    cp "$prefix/plugins/$plugin.dll" "$folder/$plugin.dll"
done

# The DLLs they import, followed until none is missing. A DLL found in none of the
# folders below must be one of Windows' own, as Wine's copy of them tells, or an API set
# (api-ms-win-*), which every Windows 10 resolves.
library_dirs=("$prefix/bin" /usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
windows_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
find_library() { # name
    local dir
    for dir in "${library_dirs[@]}"; do
        [ ! -f "$dir/$1" ] || { echo "$dir/$1"; return; }
    done
}
queue=("$folder"/*.exe "$folder"/*/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
        [ ! -f "$folder/$dll" ] || continue
        case "${dll,,}" in api-ms-win-* | ext-ms-win-*) continue ;; esac
        found=$(find_library "$dll")
        if [ -n "$found" ]; then
            cp "$found" "$folder/"
            queue+=("$folder/$dll")
        elif [ -z "$(find "$windows_dlls" -maxdepth 1 -iname "$dll")" ]; then
            echo "package.sh: $(basename "$file") needs $dll, found nowhere" >&2
            exit 1
        fi
    done
done
x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll

# The licence texts: Qt's and its bundled libraries', and the MinGW-w64 runtime's.
cp -r "$prefix/licenses" "$folder/licenses"
mkdir -p "$folder/licenses/mingw-w64"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$folder/licenses/mingw-w64/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$folder/licenses/mingw-w64/winpthreads.txt"

(cd "$dist" && zip -q -r -X "$name.zip" "$name")

# The installer's file list: what it installs and, deepest first, what it removes.
list=$build/installer-files.nsh
windows_path() { echo "${1//\//\\}"; }
{
    echo '!macro InstallFiles'
    (cd "$folder" && find . -type d | sort) | while read -r dir; do
        dir=${dir#.}
        echo "    SetOutPath \"\$INSTDIR$(windows_path "$dir")\""
        find "$folder$dir" -maxdepth 1 -type f | sort | while read -r file; do
            echo "    File \"$file\""
        done
    done
    echo '!macroend'
    echo '!macro RemoveFiles'
    (cd "$folder" && find . -type f | sort) | while read -r file; do
        echo "    Delete \"\$INSTDIR$(windows_path "${file#.}")\""
    done
    (cd "$folder" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
        echo "    RMDir \"\$INSTDIR$(windows_path "${dir#.}")\""
    done
    echo '!macroend'
    echo "!define SIZE_KB $(du -sk "$folder" | cut -f1)"
} >"$list"
makensis -V2 -DLIST="$list" -DOUTFILE="$dist/damped-oscillations-$version-setup.exe" \
    "$build/installer.nsi"

ls -l "$dist"/*.zip "$dist"/*.exe
