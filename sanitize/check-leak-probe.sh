#!/usr/bin/env bash
# Runs the leak probe and passes only if LeakSanitizer failed it for its own leak alone:
# the leak in libdbus suppressed and listed as such, the 4242 bytes of leakOfOurs
# reported, and nothing else.
#   check-leak-probe.sh <leak probe>
set -uo pipefail
report=$("$1" 2>&1)
status=$?
failed=0
expect() { # description pattern
    if ! grep -Eq "$2" <<<"$report"; then
        echo "leak probe: $1 (expected /$2/)" >&2
        failed=1
    fi
}
[ "$status" -ne 0 ] || { echo "leak probe: ended with status 0 in spite of its leak" >&2; failed=1; }
expect "its own leak is not reported" 'Direct leak of 4242 byte\(s\) in 1 object\(s\)'
expect "its own leak is not named" ' in leakOfOurs[ (]'
expect "the leak in libdbus is not listed as suppressed" '^ +[0-9]+ +[0-9]+ libdbus-1\.so$'
expect "the summary is not its own leak alone" 'SUMMARY: AddressSanitizer: 4242 byte\(s\) leaked in 1 allocation\(s\)'
if [ "$failed" -ne 0 ]; then
    echo "status $status; the probe's output:" >&2
    echo "$report" >&2
fi
exit "$failed"
