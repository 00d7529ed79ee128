#!/usr/bin/env bash
# The reference for the browser's plot: the Linux build at a device pixel ratio
# (QT_SCALE_FACTOR), plotted with Enter as scripts/windows/check-package.sh does, on the
# virtual display DISPLAY, or with the menu's example of that number (1 to 3). Writes its
# pure red and green pixels, one "colour x y" a line counted from the top-left corner of
# the box around them, sorted.
#   linux-plot-pixels.sh <Linux program> <ratio> <output file> [<example>]
set -euo pipefail
program=$1 ratio=$2 out=$3 example=${4:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/linux-plot.XXXXXX")
linux=
cleanup() {
    [ -z "$linux" ] || kill "$linux" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

pixels() { # window file
    import -window "$1" "$work/shot.png"
    convert "$work/shot.png" txt:- | awk -F'[,: ]+' '
        /#FF0000|#00FF00/ { colour = /#FF0000/ ? "red" : "green"
                            n++; c[n] = colour; x[n] = $1; y[n] = $2
                            if (n == 1 || $1 < mx) mx = $1; if (n == 1 || $2 < my) my = $2 }
        END { for (i = 1; i <= n; i++) print c[i], x[i] - mx, y[i] - my }' | sort >"$2"
}

# A home of its own: no journal kept from another run asks its question at start.
HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb \
    QT_SCALE_FACTOR=$ratio "$program" &
linux=$!
window=
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name '^Изучение затухающих' 2>/dev/null | head -n 1) || true
    [ -z "$window" ] || break
    sleep 0.1
done
[ -n "$window" ] || { echo "linux-plot-pixels.sh: no Linux window" >&2; exit 1; }
xdotool windowfocus --sync "$window"
if [ -z "$example" ]; then
    xdotool key Return
else
    xdotool key alt
    sleep 0.3
    keys=(Return)
    for _ in $(seq 2 "$example"); do keys+=(Down); done
    xdotool key "${keys[@]}" Return
fi
# The plot has ended when two pictures a tenth of a second apart hold the same pixels.
: >"$out"
for _ in $(seq 600); do
    pixels "$window" "$work/next"
    if [ -s "$work/next" ] && cmp -s "$out" "$work/next"; then exit 0; fi
    mv "$work/next" "$out"
    sleep 0.1
done
echo "linux-plot-pixels.sh: the Linux plot did not end" >&2
exit 1
