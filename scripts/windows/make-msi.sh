#!/usr/bin/env bash
# Makes the Windows Installer package of a portable folder with wixl, from the WiX source
# that CMake configured into the build folder (packaging/windows/installer.wxs.in).
#   make-msi.sh <build folder> <portable folder> <version> <output.msi>
# package.sh runs it for the package; the tests also make a later version with it.
#
# Debian's wixl writes every string of the database in the Windows code page that libgsf
# takes from WINDOWS_LANGUAGE (else from the locale, 1252 in most), and marks none: in
# 1252 the Cyrillic names come out empty. So wixl writes them in 1251 and msibuild then
# marks the database as 1251 (_ForceCodepage) and sets the summary information, which
# it stores as given, in 1251 too. wixl's preprocessor would break on some characters
# of a publisher's name (a quote, "$("): the publisher is written by msibuild too, into
# the Property table, whose text form takes anything but tabs and line breaks. The
# names are read back at the end.
set -euo pipefail
build=$1 folder=$2 version=$3 output=$4
app_name="Затухающие колебания"
description="Изучение затухающих электромагнитных колебаний"
publisher=$(sed -n 's/^WINDOWS_PUBLISHER:STRING=//p' "$build/CMakeCache.txt")
source=$build/installer.wxs

fail() {
    echo "make-msi.sh: $*" >&2
    exit 1
}
case "$publisher" in
    *$'\t'* | *$'\r'*) fail "the publisher may not hold a tab or a line break" ;;
esac
iconv -f UTF-8 -t CP1251 <<<"$publisher" >/dev/null 2>&1 ||
    fail "the publisher \"$publisher\" has characters that code page 1251 lacks"

work=$(mktemp -d "${TMPDIR:-/tmp}/make-msi.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The product code follows from the upgrade code and the version: a rebuild of a version
# is the same product, and every version another.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$source")
[ -n "$upgrade_code" ] || fail "$source names no UpgradeCode"
product_code=$(python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "$upgrade_code" "$version")

# Every file but the program, which the source holds with its shortcut; grouped by
# folder, as wixl-heat makes one Directory element for each run of files in one folder.
(cd "$folder" && find . -type f ! -path ./damped-oscillations.exe -printf '%h\t%p\n') |
    LC_ALL=C sort | cut -f2 | sed "s|^\./|$folder/|" |
    wixl-heat -p "$folder/" --directory-ref INSTALLDIR --component-group Files \
        --var var.SourceDir --win64 >"$work/files.wxs"

# wixl finds files by relative names only: from the build folder, the source's folder.
output=$(realpath "$output")
cd "$build"
WINDOWS_LANGUAGE=ru wixl --arch x64 -D SourceDir="$(realpath --relative-to=. "$folder")" \
    -D Win64=yes -D Version="$version" -D ProductCode="$product_code" -D Publisher=publisher \
    -o "$output" "$source" "$work/files.wxs" 2>&1 |
    # wixl notes that it leaves a shortcut's advertising out: this one is not advertised.
    { grep -v 'builder.vala:[0-9]*: unimplemented' || true; } >&2
[ -f "$output" ] || fail "wixl wrote no $output"

printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
{
    printf 'PropertyId\tValue\r\ni2\tl255\r\n_SummaryInformation\tPropertyId\r\n'
    printf '1\t1251\r\n'
    printf '2\tУстановка программы «%s»\r\n' "$app_name"
    printf '3\t%s\r\n' "$app_name"
    printf '4\t%s\r\n' "$publisher"
    printf '6\t%s\r\n' "$description"
    printf '7\tx64;1049\r\n'
} | iconv -f UTF-8 -t CP1251 >"$work/_SummaryInformation.idt"
WINDOWS_LANGUAGE=ru msiinfo export "$output" Property | tr -d '\r\0' |
    PUBLISHER=$publisher awk -F'\t' -v OFS='\t' '
        NR > 3 && $1 == "Manufacturer" { $2 = ENVIRON["PUBLISHER"] }
        $0 != "" { printf "%s\r\n", $0 }' >"$work/Property.idt"
WINDOWS_LANGUAGE=ru msibuild "$output" -i "$work/_ForceCodepage.idt" "$work/Property.idt" \
    "$work/_SummaryInformation.idt"

# What Windows will show, as the database holds it.
row() { # table key (for _ForceCodepage: empty, the code page being the first field)
    msiinfo export "$output" "$1" | tr -d '\r\0' |
        awk -F'\t' -v table="$1" -v key="$2" '
            table == "_ForceCodepage" ? $2 == table : $1 == key'
}
expect() { # what found expected
    [ "$2" = "$3" ] || fail "$output: $1 is \"$2\", not \"$3\""
}
expect "the code page" "$(row _ForceCodepage '' | cut -f1)" 1251
expect "ProductName" "$(row Property ProductName | cut -f2)" "$app_name"
expect "Manufacturer" "$(row Property Manufacturer | cut -f2)" "$publisher"
expect "ProductVersion" "$(row Property ProductVersion | cut -f2)" "$version"
expect "ProductCode" "$(row Property ProductCode | cut -f2)" "{$product_code}"
expect "the folder" "$(row Directory INSTALLDIR | cut -f3)" "DAMPED~1|$app_name"
expect "the shortcut" "$(row Shortcut StartMenuEntry | cut -f3)" "$app_name"
expect "the summary's author" \
    "$(msiinfo suminfo "$output" | iconv -f CP1251 -t UTF-8 | sed -n 's/^Author: //p')" "$publisher"
