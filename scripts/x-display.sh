# Sourced by the scripts that run windows on a virtual X display: the display and the
# window manager on it, each started and waited for.

# Starts Xvfb on the first free display of first..last; sets xvfb (its process) and
# display (its number). Xvfb writes the number once it accepts clients, and exits at once
# if another server holds it: then the next one is tried.
start_xvfb() { # first last screen-geometry
    local number answer ready
    for ((number = $1; number <= $2; number++)); do
        exec {ready}< <(exec Xvfb ":$number" -displayfd 1 -nolisten tcp -screen 0 "$3" \
            2>/dev/null)
        xvfb=$!
        answer=
        read -r -t 30 -u "$ready" answer || true
        exec {ready}<&-
        if [ "$answer" = "$number" ]; then
            display=$number
            return 0
        fi
        kill "$xvfb" 2>/dev/null || true
        xvfb=
    done
    echo "no free X display in $1-$2" >&2
    return 1
}

# Starts openbox on DISPLAY, as on every desktop, and waits until it manages the screen,
# which it tells by touching the marker file; sets manager (its process). What it said
# goes to the log, shown when it does not start.
start_window_manager() { # marker log
    local tries
    rm -f "$1"
    openbox --sm-disable --startup "touch $1" >"$2" 2>&1 &
    manager=$!
    for ((tries = 1000; tries > 0; tries--)); do
        [ ! -e "$1" ] || return 0
        kill -0 "$manager" 2>/dev/null || break
        sleep 0.01
    done
    [ ! -e "$1" ] || return 0
    echo "openbox did not start on $DISPLAY:" >&2
    cat "$2" >&2
    return 1
}
