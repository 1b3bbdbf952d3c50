#!/usr/bin/env bash
# Sets up the machine, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=build/app
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELLIN_BUILD_TESTS=OFF -DPELLIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target kivorra

# Arguments go to the program: a project file to open, --lang <tag>, -d.
exec "$build/app/kivorra" "$@"
