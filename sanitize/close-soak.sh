#!/usr/bin/env bash
# Starts the program again and again on a virtual X display with a window manager, holds
# Enter down in its window (Plot has the focus: a Plot at each repeat of the key, one inside
# the other while they draw) and has the window manager close the window at a random moment.
# Every run must end with exit status 0 and no sanitizer report on its output. Every other
# run has a session bus with the accessibility bus, as a desktop has; the others have none,
# where libdbus leaks at exit (sanitize/leaks.supp).
#   close-soak.sh <program> <runs>
#   SOAK_SEED  replays the moments of a run (its seed is printed)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1-}" != --on-display ]; then
    exec "$here/on-x-display.sh" --no-session-bus "$0" --on-display "$@"
fi
program=$2 runs=$3
seed=${SOAK_SEED:-$((RANDOM * 32768 + RANDOM))}
RANDOM=$seed
echo "close soak: $runs runs, seed $seed (SOAK_SEED=$seed replays it)"

# A key held down repeats every 20 ms after a quarter of a second, as a quick desktop's
# setting: faster than a plot draws, so plots nest.
xset r rate 250 50
logs=$(mktemp -d)
trap 'xdotool keyup Return 2>/dev/null || true; rm -rf "$logs"' EXIT
# The journal's recovery folder of every run, away from the user's own: a file another
# program left there would be offered at start-up.
export XDG_DATA_HOME="$logs/data"

title='^Изучение затухающих'
# The id of the program's main window once it is shown and active, or nothing after 60 s.
active_main_window() {
    local tries window
    for ((tries = 600; tries > 0; tries--)); do
        window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1) || true
        if [ -n "$window" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; then
            echo "$window"
            return
        fi
        sleep 0.1
    done
}

failures=0 bus_runs=0 held_total=0
for ((run = 1; run <= runs; run++)); do
    log="$logs/run-$run.txt"
    if ((run % 2)); then
        dbus-run-session -- "$here/on-x-display.sh" --in-session "$program" >"$log" 2>&1 &
        bus_runs=$((bus_runs + 1))
    else
        "$program" >"$log" 2>&1 &
    fi
    pid=$!
    # Between 0.2 and 4 s of Enter held down.
    held=$((200 + RANDOM % 3801))
    held_total=$((held_total + held))
    window=$(active_main_window)
    if [ -n "$window" ]; then
        xdotool keydown Return
        sleep "$(printf '%d.%03d' $((held / 1000)) $((held % 1000)))"
        "$here/ask-to-close.py" "$window"
        sleep 0.$((RANDOM % 10))
        xdotool keyup Return
        # A message box that refuses a press beyond the bound of nesting keeps the window
        # from closing, as a modal window does: it is answered and the close asked again.
        for ((tries = 60; tries > 0; tries--)); do
            sleep 0.5
            kill -0 "$pid" 2>/dev/null || break
            for other in $(xdotool search --onlyvisible --name "$title" 2>/dev/null); do
                [ "$other" = "$window" ] || xdotool key --window "$other" Return 2>/dev/null || true
            done
            "$here/ask-to-close.py" "$window" 2>/dev/null || true
        done
    fi
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        echo "run $run: still running 30 s after the close (Enter held ${held} ms)" >>"$log"
    fi
    status=0
    wait "$pid" || status=$?
    if [ -z "$window" ] || [ "$status" -ne 0 ] ||
        grep -Eq 'ERROR: [A-Za-z]+Sanitizer|runtime error:|SUMMARY: [A-Za-z]+Sanitizer' "$log"; then
        failures=$((failures + 1))
        [ -n "$window" ] || echo "run $run: no active main window within 60 s" >>"$log"
        echo "run $run FAILED: exit status $status, Enter held $held ms"
        cat "$log"
    fi
done
echo "close soak: $((runs - failures)) of $runs runs ended with status 0 and no report" \
    "($bus_runs with a session bus; Enter held $((held_total / runs)) ms on average)"
[ "$failures" -eq 0 ]
