#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
setup_packages scripts/debian-packages.txt

# Only the program: no tests, no speed measurements.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF
cmake --build build/release -j "$(build_jobs)"
exec build/release/app/damped-oscillations
