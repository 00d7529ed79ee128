#!/usr/bin/env bash
# Starts the program and fails unless it is still running after the given time: a crash
# or an exit at start-up ends it sooner. The time out ends it with SIGTERM (status 124).
#   stays-up.sh <program> <seconds>
set -uo pipefail
timeout -s TERM "$2" "$1"
status=$?
if [ "$status" -ne 124 ]; then
    echo "the program ended by itself with status $status within $2 s" >&2
    exit 1
fi
