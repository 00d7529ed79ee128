#!/usr/bin/env bash
# Makes the Windows package: builds Qt for Windows when its cache is missing (see
# build-qt.sh), builds the program against it and writes, in build/windows/dist,
#   damped-oscillations-<version>-windows-x64/      the portable folder
#   damped-oscillations-<version>-windows-x64.zip   that folder, zipped
#   damped-oscillations-<version>-setup.exe         the installer (NSIS)
#   damped-oscillations-<version>-windows-x64.msi   the Windows Installer package (wixl)
# Arguments go to cmake, e.g. -DWINDOWS_PUBLISHER="Кафедра физики". Settings, besides
# those of common.sh:
#   WINDOWS_BUILD_DIR   the build folder (default build/windows)
#   WINDOWS_DIST_DIR    the folder the package is written to (default <build folder>/dist)
#   SIGN_PKCS12         a PKCS#12 file with the code-signing certificate and its key, and
#   SIGN_PASSWORD_FILE  a file whose first line is its password: with both, the program,
#                       the uninstaller, the installer and the MSI are signed (sign.sh)
#   SIGN_TIMESTAMP_URL  an RFC 3161 time-stamp server for the signatures (optional)
set -euo pipefail
. "$(dirname "$0")/common.sh"

signing=
if [ -n "${SIGN_PKCS12:-}${SIGN_PASSWORD_FILE:-}" ]; then
    if [ -z "${SIGN_PKCS12:-}" ] || [ -z "${SIGN_PASSWORD_FILE:-}" ]; then
        echo "package.sh: signing needs both SIGN_PKCS12 and SIGN_PASSWORD_FILE" >&2
        exit 1
    fi
    for file in "$SIGN_PKCS12" "$SIGN_PASSWORD_FILE"; do
        [ -f "$file" ] && [ -r "$file" ] || { echo "package.sh: cannot read $file" >&2; exit 1; }
    done
    if [ -n "$(find "$SIGN_PASSWORD_FILE" -perm /044)" ]; then
        echo "package.sh: warning: $SIGN_PASSWORD_FILE can be read by other users" >&2
    fi
    # The signing script reads them from the environment, also when makensis runs it.
    SIGN_PKCS12=$(realpath "$SIGN_PKCS12")
    SIGN_PASSWORD_FILE=$(realpath "$SIGN_PASSWORD_FILE")
    export SIGN_PKCS12 SIGN_PASSWORD_FILE SIGN_TIMESTAMP_URL=${SIGN_TIMESTAMP_URL:-}
    signing=1
fi

prefix=$("$windows_scripts/build-qt.sh")
build=${WINDOWS_BUILD_DIR:-$checkout/build/windows}
configure_windows_build "$prefix" "$build" "$@"
cmake --build "$build" --parallel "$JOBS" --target damped-oscillations

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=damped-oscillations-$version-windows-x64
dist=${WINDOWS_DIST_DIR:-$build/dist}
folder=$dist/$name
installer=$dist/damped-oscillations-$version-setup.exe
msi=$dist/$name.msi
# Only what this script writes is removed: the folder may be one of the user's.
rm -rf "$folder" "$folder.zip" "$installer" "$msi"
mkdir -p "$folder"

# The executable and the plug-ins it loads: the platform, the style, for its SVG pictures
# and icon the SVG image format and icon engine, and the JPEG format for scopes' photos.
# qt_standard_project_setup puts every Windows executable at the top of the build.
cp "$build/damped-oscillations.exe" "$folder/"
for plugin in platforms/qwindows styles/qwindowsvistastyle imageformats/qsvg imageformats/qjpeg \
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
# Signed before it is packed: the zip, the installer and the MSI hold the signed program.
if [ -n "$signing" ]; then
    "$windows_scripts/sign.sh" "$folder/damped-oscillations.exe"
fi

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
nsis_signing=()
[ -z "$signing" ] || nsis_signing=(-DSIGN_UNINSTALLER="$windows_scripts/sign.sh")
makensis -V2 -DLIST="$list" -DOUTFILE="$installer" "${nsis_signing[@]}" "$build/installer.nsi"

"$windows_scripts/make-msi.sh" "$build" "$folder" "$version" "$msi"

if [ -n "$signing" ]; then
    "$windows_scripts/sign.sh" "$installer" "$msi"
    echo "package.sh: signed the program, the uninstaller, the installer and the MSI with" \
        "$SIGN_PKCS12${SIGN_TIMESTAMP_URL:+, time-stamped by $SIGN_TIMESTAMP_URL}"
else
    echo "package.sh: not signed (no SIGN_PKCS12 and SIGN_PASSWORD_FILE given)"
fi
ls -l "$folder.zip" "$installer" "$msi"
