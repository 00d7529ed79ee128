# Sourced by the scripts that build Qt for another platform (scripts/windows/build-qt.sh,
# scripts/web/build-qt.sh): Qt base 6.4.2 from Debian's source package with its security
# patches, and Qt Svg from the shared folder's archive, checked before it is unpacked.
# Needs QT_SVG_ARCHIVE and qt_version.

QT_SVG_SHA256=1a00f9652cc1b5bc2b1a8a928582a16491f365c5c4a65bf97a3869de327ebf01

check_svg_archive() { # script name
    if [ ! -f "$QT_SVG_ARCHIVE" ]; then
        cat >&2 <<MSG
$1: the Qt Svg source archive is missing: $QT_SVG_ARCHIVE
Put qtsvg-everywhere-src-$qt_version.tar.xz into the shared folder's third-party/ (see its
README), or give its path with QT_SVG_ARCHIVE=/path/to/qtsvg-everywhere-src-$qt_version.tar.xz
MSG
        return 1
    fi
    if ! echo "$QT_SVG_SHA256  $QT_SVG_ARCHIVE" | sha256sum --check --status; then
        echo "$1: $QT_SVG_ARCHIVE does not have the SHA-256 $QT_SVG_SHA256" >&2
        return 1
    fi
}

# apt-get source needs a deb-src entry; one for the running release is added when none.
ensure_source_entry() {
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    if grep -Eqs '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list \
        /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; then
        return 0
    fi
    . /etc/os-release
    echo "Adding Debian's source entries for $VERSION_CODENAME" >&2
    "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $VERSION_CODENAME-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    "${sudo[@]}" apt-get update -q >&2
}

# Unpacks both into the current folder as qtbase/ and qtsvg-everywhere-src-<version>/.
unpack_qt_sources() {
    apt-get source --download-only qt6-base >&2
    dpkg-source --skip-patches -x qt6-base_*.dsc qtbase >&2
    (
        cd qtbase
        grep -E '^cve-' debian/patches/series | while read -r patch _; do
            echo "Applying $patch" >&2
            patch -p1 --forward --quiet <"debian/patches/$patch" >&2
        done
    )
    tar -xJf "$QT_SVG_ARCHIVE"
}
