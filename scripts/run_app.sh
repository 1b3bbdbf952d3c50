#!/usr/bin/env bash
# Sets up the machine, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=build/app
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELLIN_BUILD_TESTS=OFF -DPELLIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ -x "$build/app/kivorra" ]; then
  exec "$build/app/kivorra" "$@"
fi

echo "The application window is not built yet. What there is to run:"
echo "  scripts/run_tests.sh        builds and runs every test"
echo "  scripts/run_bench.sh        builds and runs the benchmarks (optimised)"
echo "Libraries built in $build/src: $(cd "$build/src" && ls *.a | tr '\n' ' ')"
