#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
setup_packages scripts/debian-packages.txt

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(build_jobs)"
app=build/release/app/damped-oscillations
if [ -x "$app" ]; then
    exec "$app"
fi
echo "Built. The main window is not part of the program yet, so there is nothing to start."
