#!/usr/bin/env bash
# Runs the fuzz targets of a FUZZ=ON build side by side for a bounded time each and fails
# when one of them finds an input that breaks a property. New inputs go to the build
# directory, never into the committed seeds.
#   scripts/fuzz.sh <build directory> <seconds>
set -euo pipefail
build=$1
seconds=$2
seeds=$(cd "$(dirname "$0")/.." && pwd)/computation/fuzz/corpus
# Each target with the longest input it is given: the journal's files hold a few rows with
# their statistics, over a kilobyte; a picture of 100 x 66 pixels some 20 kilobytes, a scope's
# export a few kilobytes of its samples.
targets=(number_text calculator sampler statistics journal_csv recovery_text oscillogram_picture
         scope_file)
declare -A max_len=([journal_csv]=4096 [recovery_text]=4096 [oscillogram_picture]=20000
                   [scope_file]=8192)

pids=()
for target in "${targets[@]}"; do
    work="$build/corpus/$target"
    mkdir -p "$work" "$build/crashes"
    "$build/computation/fuzz/fuzz_$target" "$work" "$seeds/$target" \
        -max_total_time="$seconds" -max_len="${max_len[$target]:-1024}" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$target-" >"$build/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then status=passed; else status=FAILED failed=1; fi
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log")
    echo "fuzz $target: $status after ${executions:-?} executions (limit ${seconds} s)"
    if [ "$status" = FAILED ]; then
        tail -n 40 "$build/$target.log"
    fi
done
exit "$failed"
