#!/usr/bin/env bash
# The journal survives the program killed outright: runs the program as a student does on
# an X display, worked by key presses, and checks its recovery file in the folder given.
#  1. Five Calculates, then SIGKILL: the file holds the five rows.
#  2. Started again, it asks; "Восстановить" (Return) opens the journal, and the new run's
#     file holds the same rows, the old file gone. Killed again.
#  3. Started again, it asks; "Не восстанавливать" (Tab, Return) deletes the file and the
#     journal stays shut.
#  4. Two programs at once: the second does not offer the first one's rows, each keeps its
#     own file, and both end normally, removing their files.
#  5. Started once more: no question; closed at once, without a question, leaving nothing.
#   recovery-after-kill.sh <recovery folder> <command starting the program>...
# Used by ctest on Linux and by scripts/windows/test.sh under Wine.
# Needs DISPLAY. SCREENSHOT=<file.png> saves the question of step 2.
set -euo pipefail
folder=$1
shift
close_window=$(cd "$(dirname "$0")/../../scripts/windows" && pwd)/close-window.py
window_name='^Изучение затухающих'
pids=()
# What the programs started say, shown when a step fails.
output=$(mktemp)
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    rm -f "$output"
}
trap cleanup EXIT

# Says what failed, with the windows then on the display, so a failure in CI can be read.
fail() {
    local window
    echo "recovery-after-kill.sh: $*" >&2
    for window in $(visible_windows); do
        echo "  window $window: $(xdotool getwindowname "$window" 2>/dev/null)" \
            "$(xdotool getwindowgeometry "$window" 2>/dev/null | grep Geometry)" >&2
    done
    if [ -s "$output" ]; then
        echo "  the programs' output, its last lines:" >&2
        tail -n 30 "$output" | sed 's/^/    /' >&2
    fi
    exit 1
}

# Retries a check every tenth of a second for at most ninety seconds by the clock (a check
# itself may take long on a loaded machine): a debug build may take long to show a window.
wait_for() { # description command...
    local description=$1 deadline=$((SECONDS + 90))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $description"
        sleep 0.1
    done
}

# The visible windows, as ids; under Wine the program's windows are not found by process.
visible_windows() { xdotool search --onlyvisible --name '.' 2>/dev/null || true; }
named() { # pattern
    local window
    for window in $(visible_windows); do
        xdotool getwindowname "$window" 2>/dev/null | grep -q -- "$1" && echo "$window"
    done
    return 0
}

# Of the windows given one a line, the one of the largest area.
largest() {
    local window WIDTH HEIGHT
    while read -r window; do
        eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
        echo "$((${WIDTH:-0} * ${HEIGHT:-0})) $window"
    done | sort -rn | head -n 1 | cut -d' ' -f2
}

# Starts the program and waits for a main window that was not there before: sets main
# and pid, its process as the window gives it, and existing, the recovery files before it.
start() {
    local before launched retries=0
    local -a command=("$@")
    before=$(named "$window_name")
    existing=$(files)
    "${command[@]}" >>"$output" 2>&1 &
    launched=$!
    disown
    # The question at start carries the main window's caption too and may already be up
    # when a slow machine looks: of the new windows, the main one is the largest.
    new_main() {
        main=$(named "$window_name" | grep -vxF -e "${before:-none}" | largest)
        [ -n "$main" ] && return 0
        # The bare X server resets when its last client (the program killed, a look by
        # xdotool) leaves; on a loaded machine a program started meanwhile finds no
        # display and ends at once. Started again then, a few times.
        if ! kill -0 "$launched" 2>/dev/null && [ "$retries" -lt 5 ] &&
            tail -n 20 "$output" | grep -q 'could not connect to display'; then
            retries=$((retries + 1))
            sleep 0.5
            "${command[@]}" >>"$output" 2>&1 &
            launched=$!
            disown
        fi
        return 1
    }
    wait_for "the main window" new_main
    pid=$(xdotool getwindowpid "$main")
    pids+=("$pid")
}

# Types measurements as screenshot.sh does: from Комманда1 (then from Комманда3) Tab to
# A(t+T) and type it, on to x and type it, on to Комманда3 and press it with Return.
calculate() { # "A(t+T) x"...
    local tabs=12 measurement amplitude distance
    xdotool windowfocus --sync "$main"
    for measurement in "$@"; do
        read -r amplitude distance <<<"$measurement"
        xdotool key --window "$main" --repeat "$tabs" Tab
        xdotool key --window "$main" ctrl+a
        xdotool type --window "$main" "$amplitude"
        xdotool key --window "$main" --repeat 3 Tab
        xdotool key --window "$main" ctrl+a
        xdotool type --window "$main" "$distance"
        xdotool key --window "$main" --repeat 3 Tab
        xdotool key --window "$main" Return
        tabs=10
    done
}

files() { { find "$folder" -maxdepth 1 -name 'journal-*.recovery' 2>/dev/null || true; } | sort; }
# The file of the run started last: the one its start did not find. Its name holds the
# process id the system gives the program, which under Wine is not the window's.
own_file() {
    files | grep -vxF -e "${existing:-none}" | head -n 1 || true
}
holds_rows() { # file count
    [ -f "$1" ] && grep -qx "rows $2" "$1" && tail -n 1 "$1" | grep -qx end
}
# What a file keeps of the journal: the time of its last row and the rows.
kept() { # file
    sed -n '2p; 4,$p' "$1"
}
# The windows of the program besides its main window (the question, the journal).
others() {
    named "$window_name" | grep -vxF "$main" || true
    named '^Журнал измерений' || true
}
window_count() { others | wc -l; }
# The question: a window of the program with the main window's caption besides it.
question_box() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$window" != "$main" ] || continue
        xdotool getwindowname "$window" 2>/dev/null | grep -q -- "$window_name" && echo "$window"
    done
    return 0
}
question() { [ -n "$(question_box)" ]; }
# Moves the focus on by Tabs, then presses Return on the focused button. The box closes on
# the press, so the key is let go after it, wherever the focus is then: held, it would
# repeat into the main window and press its buttons.
answer() { # tabs
    local box
    box=$(question_box | tail -n 1)
    [ "$1" -eq 0 ] || xdotool key --window "$box" --repeat "$1" Tab
    xdotool keydown --window "$box" Return
    answered() { ! question_box | grep -qxF "$box"; }
    wait_for "the question answered" answered
    xdotool keyup Return
}
ended() { ! kill -0 "$1"; }
kill_outright() {
    kill -9 "$pid"
    wait_for "the killed program to end" ended "$pid"
    main_gone() { ! named "$window_name" | grep -qxF "$main"; }
    wait_for "the killed program's window to go" main_gone
}
close_normally() { # window pid
    "$close_window" "$1"
    wait_for "the program to end after its window was closed" ended "$2"
}

rm -rf "$folder"
series=("10 1,9" "9,5 2" "10,5 2,1" "10 2" "10 2,05")

# 1.
start "$@"
calculate "${series[@]}"
first=
first_written() { first=$(own_file); holds_rows "$first" 5; }
wait_for "five rows in the recovery file" first_written
kill_outright
holds_rows "$first" 5 || fail "the killed run's file lost its rows"
before=$(kept "$first")
cp "$first" "$folder/killed.txt"

# 2.
start "$@"
wait_for "the question" question
if [ -n "${SCREENSHOT:-}" ]; then
    sleep 1
    import -window "$(question_box)" -strip "$SCREENSHOT"
fi
answer 0
journal_open() { [ -n "$(named '^Журнал измерений')" ]; }
wait_for "the journal restored" journal_open
second=
second_written() { second=$(own_file); holds_rows "$second" 5; }
wait_for "the restored rows in the new run's file" second_written
[ "$(kept "$second")" = "$before" ] || fail "the rows restored differ: $(diff <(echo "$before") <(kept "$second"))"
[ ! -e "$first" ] || fail "the restored file was not removed"
kill_outright

# 3.
start "$@"
wait_for "the question again" question
answer 1
sleep 1
[ -z "$(files)" ] || fail "\"Не восстанавливать\" left $(files)"
[ -z "$(named '^Журнал измерений')" ] || fail "\"Не восстанавливать\" opened the journal"

close_normally "$main" "$pid"

# 4. Two programs at once; the first of them starts with the focus where a start puts it.
start "$@"
third_main=$main third=$pid
calculate "10 1,9" "9,5 2" "10,5 2,1"
third_file=
third_written() { third_file=$(own_file); holds_rows "$third_file" 3; }
wait_for "the third run's rows" third_written
start "$@"
sleep 2
[ "$(named "$window_name" | grep -vxcF -e "$main" -e "$third_main")" -eq 0 ] ||
    fail "a running program's rows were offered"
calculate "10 2" "10 2,05"
fourth_written() { holds_rows "$(own_file)" 2; }
wait_for "the fourth run's rows" fourth_written
holds_rows "$third_file" 3 || fail "the fourth run overwrote the third one's file"
close_normally "$main" "$pid"
close_normally "$third_main" "$third"
[ -z "$(files)" ] || fail "a normal end left $(files)"

# 5.
start "$@"
sleep 2
[ "$(window_count)" -eq 0 ] || fail "a question at a start with nothing to restore"
close_normally "$main" "$pid"
[ -z "$(find "$folder" -maxdepth 1 -name 'journal-*')" ] ||
    fail "a run without a measurement left $(ls "$folder")"
echo "recovery-after-kill.sh: five rows back after SIGKILL; both answers, two programs at once, no question without a crash"
