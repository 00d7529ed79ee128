#!/usr/bin/env bash
# Takes the guides' pictures: docs/screenshot.png, the main window after a plot of the
# initial curve, docs/screenshot-readout.png, the read-out with the pointer resting on
# that curve, docs/screenshot-formula.png, the tooltip of C's formula after a calculation
# with the initial texts, docs/screenshot-failure.png, the message of a failed
# calculation, docs/screenshot-about.png, the About window, docs/screenshot-journal.png,
# the journal of measurements after a series of five calculations,
# docs/screenshot-oscillogram.png, the oscillogram window with a generated photo of a
# scope's screen, and docs/screenshot-200.png, the main window after the same plot on a screen at 200 %. The
# program runs on a virtual X display and is worked by key presses and the pointer, as a
# user would; the pointer stays off the windows but for the read-out, every wait ends on
# what the screen shows, and the files carry no time stamps, so two runs on one machine
# give the same bytes. The program writes numbers with the decimal comma a Russian student
# sees: LC_NUMERIC names the Russian locale, from which it takes its separator even where
# the system lacks it. A step whose window does not show, or shows without what it waits
# for, ends the script with the step's name.
# The virtual display draws no pointer: the read-out's picture shows its tooltip.
#   SCREENSHOT_DISPLAY  the first X display number xvfb-run tries (default: its own, 99)
set -Eeuo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --on-display ]; then
    . scripts/setup.sh
    setup_packages scripts/debian-packages.txt
    setup_packages scripts/screenshot-packages.txt
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
    cmake --build build/release -j "$(build_jobs)"
    # Large enough for the window at 200 %.
    exec xvfb-run -a ${SCREENSHOT_DISPLAY:+-n "$SCREENSHOT_DISPLAY"} \
        -s "-screen 0 2560x1600x24" "$0" --on-display
fi

# One fixed environment for the program and the tools: locale, style and scale do not
# follow the caller.
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
# The program's runtime folder, which also holds the captures in progress.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
program=
trap 'kill "$program" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# What the script is doing, named in its message when a command fails.
step=
trap 'echo "screenshot.sh: failed at $step" >&2' ERR

capture() { # window file
    import -window "$1" -strip -define png:exclude-chunks=date,time "$2"
}

# How many pixels of a colour a picture, or its column x, holds.
pixels_of() { # file colour [x]
    local area=()
    [ $# -lt 3 ] || area=(-crop "1x100000+$3+0" +repage)
    convert "$1" "${area[@]}" txt:- | grep -ci "$2" || true
}

# Retries a check every tenth of a second for at most a minute; names the step and ends
# the script when the time runs out or the program has ended meanwhile.
wait_for() { # description command...
    local tries=600
    step=$1
    shift
    until "$@"; do
        tries=$((tries - 1))
        if ! kill -0 "$program" 2>/dev/null; then
            echo "screenshot.sh: the program ended while waiting for $step" >&2
            exit 1
        fi
        [ "$tries" -gt 0 ] || { echo "screenshot.sh: timed out waiting for $step" >&2; exit 1; }
        sleep 0.1
    done
}

# The program's visible windows whose titles match pattern. Under a Russian LC_NUMERIC
# xdotool's --name does not read the program's titles, so they are read one by one.
windows_named() { # pattern
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$program" 2>/dev/null); do
        if xdotool getwindowname "$window" 2>/dev/null | grep -q -- "$1"; then
            echo "$window"
        fi
    done
}
window_named() { # pattern
    local window
    window=$(windows_named "$1" | head -n 1)
    [ -n "$window" ] && echo "$window"
}

# Starts the program with the given environment and waits for its main window. Each start
# keeps the journal's recovery files in a folder of its own: a program ended by kill below
# leaves one, which a later start would offer back, and none left by the user's own runs
# is offered here.
start_program() { # [variable=value...]
    XDG_DATA_HOME=$(mktemp -d "$XDG_RUNTIME_DIR/data.XXXXXX") \
        env -u LC_ALL LANG=C.UTF-8 LC_NUMERIC=ru_RU.UTF-8 "$@" \
        build/release/app/damped-oscillations &
    program=$!
    main_shown() { main=$(window_named '^Изучение затухающих'); }
    wait_for "the main window" main_shown
    timeout 60 xdotool windowfocus --sync "$main"
}

# The pointer rests in the screen's corner, outside the centred window: nothing is hovered.
xdotool mousemove 0 0
# Starts the program, with the given environment, and plots the initial curve: Комманда1
# has the focus and is the default button, so Return presses it.
start_and_plot() { # [variable=value...]
    start_program "$@"
    step="the plot"
    xdotool key --window "$main" Return
}
start_and_plot
shot=$(mktemp -p "$XDG_RUNTIME_DIR" --suffix=.png)
# The last of the 2000 samples, t = 3.99801, lands at 8318 twips, pixel column 555, where
# no earlier sample reaches; its two envelope points show once the plot has finished.
plot_finished() {
    capture "$main" "$shot"
    [ "$(pixels_of "$shot" '#00FF00' 555)" -eq 2 ]
}
wait_for "the end of the plot" plot_finished
mkdir -p docs
capture "$main" docs/screenshot.png

step="the read-out"
# The read-out: the pointer on the curve where it first comes down, at pixel column 330 of
# the plot (t = 0,63; the plot spans the window's width), then off the window again.
column=330
# The first red pixel of that column; awk reads to the end, so the pipe stays whole.
row=$(convert docs/screenshot.png -crop "1x100000+$column+0" +repage txt:- |
    awk -F '[,:]' 'toupper($0) ~ /#FF0000/ && !row { row = $2 } END { print row }')
xdotool mousemove --window "$main" "$column" "$row"
eval "$(xdotool getwindowgeometry --shell "$main")"
# The tooltip is a window of its own over the main window: the screen holds both.
capture_screen() { # file
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -strip \
        -define png:exclude-chunks=date,time "$1"
}
# Drawn once its pale yellow ground shows and two captures agree.
readout_drawn() {
    capture_screen "$shot"
    [ "$(pixels_of "$shot" '#FFFFDC')" -gt 0 ] || return 1
    capture_screen docs/screenshot-readout.png
    cmp -s "$shot" docs/screenshot-readout.png
}
wait_for "the read-out" readout_drawn
xdotool mousemove 0 0
readout_gone() {
    capture_screen "$shot"
    [ "$(pixels_of "$shot" '#FFFFDC')" -eq 0 ]
}
wait_for "the read-out to go" readout_gone

# A formula with the values put into it: two Tabs from Комманда1 to Комманда3 and Return
# calculates with the initial texts; seven Shift+Tabs reach C's field without passing the
# other results (a field the focus passes shows the end of its text), and Ctrl+F1 shows
# its tooltip. The tooltip reaches beyond the window's right edge: the picture puts the
# window and the tooltip, each as the screen shows it, on a white ground the size of both.
# It is drawn once its pale yellow ground shows and two pictures agree; a Tab on to
# A(t+T) takes it down again.
step="the formula's tooltip"
xdotool key --window "$main" --repeat 2 Tab
xdotool key --window "$main" Return
xdotool key --window "$main" --repeat 7 shift+Tab
xdotool key --window "$main" ctrl+F1
# The program's visible windows besides the main window, whatever their name.
other_windows_of_any_name() {
    xdotool search --all --onlyvisible --pid "$program" | grep -vx "$main" || true
}
tip_shown() {
    tip=$(other_windows_of_any_name | head -n 1)
    [ -n "$tip" ]
}
wait_for "the formula's tooltip" tip_shown
eval "$(xdotool getwindowgeometry --shell "$tip" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/TIP_\1=/p')"
left=$((X < TIP_X ? X : TIP_X))
top=$((Y < TIP_Y ? Y : TIP_Y))
right=$((X + WIDTH > TIP_X + TIP_WIDTH ? X + WIDTH : TIP_X + TIP_WIDTH))
bottom=$((Y + HEIGHT > TIP_Y + TIP_HEIGHT ? Y + HEIGHT : TIP_Y + TIP_HEIGHT))
window_part=$(mktemp -p "$XDG_RUNTIME_DIR" --suffix=.png)
tip_part=$(mktemp -p "$XDG_RUNTIME_DIR" --suffix=.png)
compose_formula() { # file
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$window_part"
    import -window root -crop "${TIP_WIDTH}x${TIP_HEIGHT}+$TIP_X+$TIP_Y" +repage "$tip_part"
    convert -size "$((right - left))x$((bottom - top))" xc:white \
        "$window_part" -geometry "+$((X - left))+$((Y - top))" -composite \
        "$tip_part" -geometry "+$((TIP_X - left))+$((TIP_Y - top))" -composite \
        -strip -define png:exclude-chunks=date,time "$1"
}
formula_drawn() {
    compose_formula "$shot"
    [ "$(pixels_of "$shot" '#FFFFDC')" -gt 0 ] || return 1
    compose_formula docs/screenshot-formula.png
    cmp -s "$shot" docs/screenshot-formula.png
}
wait_for "the formula's tooltip drawn" formula_drawn
xdotool key --window "$main" Tab
tip_gone() { [ -z "$(other_windows_of_any_name)" ]; }
wait_for "the formula's tooltip to go" tip_gone

# A failed calculation: empty A(t+T), which has the focus, Tab on to Комманда3 and press
# it with Return. The message box has the main window's caption; it is drawn once it
# holds black text and two captures agree. Return closes it.
step="the failure message"
xdotool key --window "$main" ctrl+a BackSpace
xdotool key --window "$main" --repeat 6 Tab
xdotool key --window "$main" Return
# The program's visible windows besides the main window.
other_windows() {
    windows_named '^Изучение затухающих' | grep -vx "$main" || true
}
message_box() {
    failure=$(other_windows | head -n 1)
    [ -n "$failure" ]
}
wait_for "the failure message" message_box
failure_drawn() {
    capture "$failure" "$shot"
    [ "$(pixels_of "$shot" '#000000')" -gt 0 ] || return 1
    capture "$failure" docs/screenshot-failure.png
    cmp -s "$shot" docs/screenshot-failure.png
}
wait_for "the failure message drawn" failure_drawn
# Only the press: the box closes on it, and a release sent after would find no window.
xdotool keydown --window "$failure" Return
message_closed() { [ -z "$(other_windows)" ]; }
wait_for "the failure message to close" message_closed
timeout 60 xdotool windowfocus --sync "$main"

# "&?" then "&О программе...": the menu opens with "Справка" selected, and Down skips the
# separator to About. The keys go to the menu's own window: sent before the menu has taken
# the keyboard, they would reach the main window instead.
step="the \"?\" menu"
xdotool key --clearmodifiers alt+question
menu_open() {
    menu=$(xdotool search --all --onlyvisible --pid "$program" | grep -vx "$main" | head -n 1)
    [ -n "$menu" ]
}
wait_for "the menu" menu_open
xdotool key --window "$menu" Down
xdotool keydown --window "$menu" Return
about_shown() { about=$(window_named '^О программе'); }
wait_for "the About window" about_shown
# The About window is drawn once its blue hatching and the two same captures show.
about_drawn() {
    capture "$about" "$shot"
    [ "$(pixels_of "$shot" '#0000FF')" -gt 0 ] || return 1
    capture "$about" docs/screenshot-about.png
    cmp -s "$shot" docs/screenshot-about.png
}
wait_for "the About window drawn" about_drawn
kill "$program"
wait "$program" 2>/dev/null || true

# The journal after five calculations.
start_program
step="the five measurements"
# Each measurement: from Комманда1 (then from Комманда3) Tab to A(t+T) and type it, on
# past A(t) and k to x and type it, Tab round to Комманда3 and press it with Return. L, k
# and A(t) keep their initial 4, 3 and 4.
tabs=12
for measurement in "10 1,9" "9,5 2" "10,5 2,1" "10 2" "10 2,05"; do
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
# Ctrl+J opens the journal; it is drawn once the pale blue band of its chart shows and
# two captures agree.
xdotool key --window "$main" ctrl+j
journal_shown() { journal=$(window_named '^Журнал измерений'); }
wait_for "the journal" journal_shown
journal_drawn() {
    capture "$journal" "$shot"
    [ "$(pixels_of "$shot" '#C8DCFA')" -gt 0 ] || return 1
    capture "$journal" docs/screenshot-journal.png
    cmp -s "$shot" docs/screenshot-journal.png
}
wait_for "the journal drawn" journal_drawn
kill "$program"
wait "$program" 2>/dev/null || true

# The oscillogram window with a generated photo of a scope's screen. Alt+В opens "Правка"
# with its first item selected and three Downs reach "Осциллограмма…"; in its window
# "Открыть…" has the focus and Space presses it, and the path typed into the dialog's file
# name opens the photo. It is drawn once the red markers of the maxima show and two
# captures agree.
start_program
step="the oscillogram window"
photo="$XDG_RUNTIME_DIR/scope-screen.png"
build/release/ui/oscillogram/tests/oscillogram_example "$photo"
xdotool key --clearmodifiers alt+Cyrillic_ve
wait_for "the \"Правка\" menu" menu_open
xdotool key --window "$menu" Down Down Down
xdotool keydown --window "$menu" Return
oscillogram_shown() { oscillogram=$(window_named '^Осциллограмма'); }
wait_for "the oscillogram window" oscillogram_shown
xdotool key --window "$oscillogram" space
dialog_shown() { dialog=$(window_named '^Открыть осциллограмму'); }
wait_for "the file dialog" dialog_shown
xdotool type --window "$dialog" "$photo"
xdotool key --window "$dialog" Return
oscillogram_drawn() {
    capture "$oscillogram" "$shot"
    [ "$(pixels_of "$shot" '#EB2D2D')" -gt 0 ] || return 1
    capture "$oscillogram" docs/screenshot-oscillogram.png
    cmp -s "$shot" docs/screenshot-oscillogram.png
}
wait_for "the oscillogram window drawn" oscillogram_drawn
kill "$program"
wait "$program" 2>/dev/null || true

# The same plot at 200 %, where every point is a dot of 2 x 2 device pixels. The last two
# samples reach device column 1110, where no earlier sample does; the plot has finished
# once that column shows green and two captures are the same.
start_and_plot QT_SCALE_FACTOR=2
dense_plot_finished() {
    capture "$main" "$shot"
    [ "$(pixels_of "$shot" '#00FF00' 1110)" -gt 0 ] || return 1
    capture "$main" docs/screenshot-200.png
    cmp -s "$shot" docs/screenshot-200.png
}
wait_for "the end of the plot at 200 %" dense_plot_finished

# Recompressed without loss, every pixel as the screen showed it, in about a quarter fewer
# bytes.
step="the recompression"
for name in '' -readout -formula -failure -about -journal -oscillogram -200; do
    picture=docs/screenshot$name.png
    zopflipng -y -m "$picture" "$picture" >/dev/null
    echo "screenshot.sh: $picture, $(identify -format '%wx%h' "$picture") pixels," \
        "$(stat -c %s "$picture") bytes"
done
