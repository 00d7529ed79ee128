#!/usr/bin/env bash
# Signs Windows executables and installer packages in place with osslsigncode (Authenticode,
# SHA-256), with the certificate and key of a PKCS#12 file. package.sh runs it for the
# program, the installer and the MSI, makensis for the uninstaller inside the installer.
#   SIGN_PKCS12=<file.p12> SIGN_PASSWORD_FILE=<file> [SIGN_TIMESTAMP_URL=<url>] sign.sh <file>...
# The password is read from its file by osslsigncode itself: it is never an argument, and
# nothing here prints it. With SIGN_TIMESTAMP_URL, an RFC 3161 time-stamp server
# countersigns, so that the signature stays valid after the certificate expires.
set -euo pipefail
: "${SIGN_PKCS12:?sign.sh needs SIGN_PKCS12, the PKCS#12 file}"
: "${SIGN_PASSWORD_FILE:?sign.sh needs SIGN_PASSWORD_FILE, the file holding its password}"

timestamp=()
[ -z "${SIGN_TIMESTAMP_URL:-}" ] || timestamp=(-ts "$SIGN_TIMESTAMP_URL")
for file in "$@"; do
    # osslsigncode writes a new file, which must not exist yet.
    work=$(mktemp -d "$(dirname "$file")/.signing.XXXXXX")
    signed=$work/$(basename "$file")
    if ! osslsigncode sign -pkcs12 "$SIGN_PKCS12" -readpass "$SIGN_PASSWORD_FILE" -h sha256 \
        -n "Затухающие колебания" "${timestamp[@]}" -in "$file" -out "$signed" >"$work/log" 2>&1
    then
        cat "$work/log" >&2
        rm -rf "$work"
        echo "sign.sh: could not sign $file" >&2
        exit 1
    fi
    chmod --reference="$file" "$signed"
    mv "$signed" "$file"
    rm -rf "$work"
done
