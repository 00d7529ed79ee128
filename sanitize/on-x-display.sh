#!/usr/bin/env bash
# Runs a program as on a Linux desktop: on a virtual X display of its own (Xvfb) with Qt's
# xcb platform, in a D-Bus session of its own with the accessibility bus started, so that
# Qt's accessibility bridge is on, as a screen reader would have it. Its own display and
# bus keep parallel runs apart: focus, the clipboard and the bus are not shared. It ends
# with the program's exit status.
#   on-x-display.sh [--no-session-bus] <program> [arguments...]
# --no-session-bus runs it without any session bus, as a session started without one.
#   XVFB_DISPLAYS  the display numbers to take the first free one of (default 100-499:
#                  ctest runs as many of these at once as the machine has cores)
set -euo pipefail

if [ "${1-}" = --in-session ]; then
    shift
    # Asking for the bus's address starts the bus, as a desktop's session does at log-in;
    # Qt only connects to one that is there.
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null
    exec "$@"
fi

session_bus=yes
if [ "${1-}" = --no-session-bus ]; then
    session_bus=no
    shift
fi
[ $# -ge 1 ] || { echo "usage: on-x-display.sh [--no-session-bus] <program> [arguments...]" >&2; exit 2; }

displays=${XVFB_DISPLAYS:-100-499}
first=${displays%-*} last=${displays#*-}
xvfb=
manager=
runtime=$(mktemp -d)
# The window manager first, then the display it is a client of, each waited for.
cleanup() {
    local pid
    for pid in $manager $xvfb; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$runtime"
}
trap cleanup EXIT

. "$(dirname "$0")/../scripts/x-display.sh"
start_xvfb "$first" "$last" 1920x1200x24 || exit 1
export DISPLAY=":$display" XDG_RUNTIME_DIR="$runtime"

# A window manager, as on every desktop: it activates the window shown, moves the focus
# between windows and asks a window to close.
start_window_manager "$runtime/managed" "$runtime/openbox.log" || exit 1

# The tests move a pointer of their own; the real one rests in the screen's far corner,
# away from every window, so that no window it happens to cover sends crossings of its own.
xdotool mousemove 1919 1199

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS DBUS_SESSION_BUS_ADDRESS
status=0
if [ "$session_bus" = yes ]; then
    dbus-run-session -- "$0" --in-session "$@" || status=$?
else
    "$@" || status=$?
fi
exit "$status"
