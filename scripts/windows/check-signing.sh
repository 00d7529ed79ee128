#!/usr/bin/env bash
# Makes the package again, signed with a throwaway self-signed certificate that openssl
# makes here, into a folder of its own, and checks the signatures of the program (in the
# portable folder and in the zip), the installer and the MSI with osslsigncode against
# that certificate, and against another, which must fail. The password must appear in no
# output and nowhere in the build folder or the package. Run by test.sh after package.sh,
# whose build it reuses.
#   check-signing.sh <build folder>
set -euo pipefail
build=$1
scripts=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=damped-oscillations-$version-windows-x64

fail() {
    echo "check-signing.sh: $*" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/windows-signing.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The key never leaves the temporary folder, readable only by its owner; the password is
# random and goes from file to file.
certificate() { # name
    (
        umask 077
        openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=$1" -noenc \
            -keyout "$work/$1.key" -out "$work/$1.pem" 2>/dev/null
        openssl rand -hex 16 >"$work/$1.password"
        openssl pkcs12 -export -inkey "$work/$1.key" -in "$work/$1.pem" \
            -passout "file:$work/$1.password" -out "$work/$1.p12"
        rm "$work/$1.key"
    )
}
certificate signer
certificate stranger

dist=$work/dist
SIGN_PKCS12=$work/signer.p12 SIGN_PASSWORD_FILE=$work/signer.password WINDOWS_DIST_DIR=$dist \
    WINDOWS_BUILD_DIR=$build "$scripts/package.sh" >"$work/package.log" 2>&1 ||
    { cat "$work/package.log" >&2; fail "the signed package.sh failed"; }
grep '^package.sh: signed the program, the uninstaller, the installer and the MSI' \
    "$work/package.log" >/dev/null || fail "package.sh did not say that it signed"

(cd "$work" && unzip -q "$dist/$name.zip" "$name/damped-oscillations.exe" -d zipped)
for file in "$dist/$name/damped-oscillations.exe" "$work/zipped/$name/damped-oscillations.exe" \
    "$dist/damped-oscillations-$version-setup.exe" "$dist/$name.msi"; do
    osslsigncode verify -CAfile "$work/signer.pem" -in "$file" >"$work/verify.log" 2>&1 ||
        { cat "$work/verify.log" >&2; fail "the signature of $file does not verify"; }
    ! osslsigncode verify -CAfile "$work/stranger.pem" -in "$file" >/dev/null 2>&1 ||
        fail "$file verifies against a certificate that did not sign it"
    echo "check-signing.sh: $(basename "$file") is signed by the test certificate"
done

password=$(cat "$work/signer.password")
! grep -F -- "$password" "$work/package.log" >/dev/null || fail "package.sh printed the password"
! grep -rF -- "$password" "$build" "$dist" >/dev/null ||
    fail "the password is in $(grep -rlF -- "$password" "$build" "$dist" | head -n 1)"
echo "check-signing.sh: the password is in no output, build or package file"
