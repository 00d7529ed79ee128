#!/usr/bin/env bash
# Builds a Release build in build/bench, measures the computation against its floors and
# the program against an empty window of the same size, and prints one table of figures,
# baselines and ratios. Its results stay in build/bench/results. Settings:
#   BENCH_DISPLAY   the first X display number xvfb-run tries (default: its own, 99)
#   BENCH_WEB_PORT  Chromium's DevTools port; the two after it serve the pages (default 8140)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
. scripts/web/emscripten.sh
setup_packages scripts/debian-packages.txt
setup_packages scripts/web/computation-packages.txt

build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(build_jobs)" >/dev/null
# One sample as WebAssembly, with its floor compiled the same way, run under node.
web_build=build/bench-web
emscripten_options "$web_build"
cmake -S . -B "$web_build" "${emscripten_cmake_options[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DWITH_UI=OFF -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=ON >/dev/null
cmake --build "$web_build" -j "$(build_jobs)" >/dev/null
# The site, and beside it the same site with the minimal Qt page's program in place of this
# one's, built against the same Qt with the same options.
site=$(JOBS=$(build_jobs) scripts/web/package.sh 2>/dev/null | tail -n 2 | head -n 1)
JOBS=$(build_jobs) scripts/web/build.sh build/bench/web-page web_empty_window >/dev/null
minimal_site=build/bench/web-minimal-site
rm -rf "$minimal_site"
cp -r "$site" "$minimal_site"
for file in js wasm; do
    cp "build/bench/web-page/bench/web_empty_window.$file" "$minimal_site/damped-oscillations.$file"
    # Its gzip copy made anew as package.sh makes it (the page served as stored fetches
    # that copy), the brotli one dropped: both were the program's.
    rm -f "$minimal_site/damped-oscillations.$file.br"
    zopfli --i5 "$minimal_site/damped-oscillations.$file"
done
results="$build/results"
mkdir -p "$results"
rows="$results/rows.tsv"
: >"$rows"
measure() { python3 bench/measure.py "$@"; }
on_xvfb() { xvfb-run -a ${BENCH_DISPLAY:+-n "$BENCH_DISPLAY"} -s "-screen 0 1024x768x24" "$@"; }
echo "Measuring; this takes about five minutes." >&2

# The computation: each benchmark beside its floor, medians of interleaved repetitions.
"$build/bench/computation_bench" --benchmark_repetitions=10 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/micro.json" --benchmark_out_format=json >"$results/micro.txt" 2>&1
measure micro "$results/micro.json" >>"$rows"
node "$web_build/bench/sample_timing.js" >"$results/wasm-sample.txt"
measure wasm "$results/wasm-sample.txt" >>"$rows"
# The oscillogram reading over 240 generated pictures of 1 to 4 Mpixel, half through JPEG,
# and 100 scope files.
"$build/bench/oscillogram_accuracy" --pictures 240 --files 100 --threads "$(build_jobs)" \
    >"$results/oscillogram.txt"
measure oscillogram "$results/oscillogram.txt" >>"$rows"

# The whole program, each figure beside the empty window: the main window's probe answers
# --first-paint like the empty one, and --plot with the Plot and its floor from one process.
baseline="$build/bench/empty_window"
program="$build/bench/main_window_probe"
on_xvfb python3 bench/measure.py startup 20 "$baseline" "$program" >>"$rows"
QT_QPA_PLATFORM=offscreen measure plot offscreen 10 "$baseline" "$program" >>"$rows"
on_xvfb python3 bench/measure.py plot Xvfb 10 "$baseline" "$program" >>"$rows"
# The same at 200 %, where the points go into a layer of four times the pixels; the Xvfb
# screen is large enough for the window at that scale.
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 measure plot "offscreen, 200 %" 10 "$baseline" \
    "$program" >>"$rows"
xvfb-run -a ${BENCH_DISPLAY:+-n "$BENCH_DISPLAY"} -s "-screen 0 2048x1536x24" env QT_SCALE_FACTOR=2 \
    python3 bench/measure.py plot "Xvfb, 200 %" 10 "$baseline" "$program" >>"$rows"

# In the browser: first paints alternating with the minimal page's, the Plot against the
# desktop's under Xvfb from above, and the sizes.
desktop_plot=$(awk -F '\t' '$1 ~ /^full Plot.*\(Xvfb\)$/ { print $3 }' "$rows")
/usr/bin/python3 bench/measure-web.py "$site" "$minimal_site" 10 "${BENCH_WEB_PORT:-8140}" \
    "$desktop_plot" >>"$rows"
# On a phone as DevTools emulates one: the site's compressed bytes, a repeat visit's first
# paint with the processor slowed down, a first visit's on a mobile network.
/usr/bin/python3 bench/measure-mobile.py "$site" 5 "${BENCH_WEB_PORT:-8140}" >>"$rows"

measure table "$rows" | tee "$results/table.txt"
