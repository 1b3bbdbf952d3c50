#!/usr/bin/env bash
# Sets up the machine, builds everything (libraries, tests, benchmarks) with the
# address and undefined-behaviour sanitizers, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
# Tests build unoptimised with line tables only: a third of the compile time of
# an optimised build, and sanitizer reports still name files and lines.
build_type=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1")
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
build=build/tests
cmake -S . -B "$build" -G Ninja "${build_type[@]}" \
  -DPELLIN_SANITIZE=ON -DPELLIN_BUILD_TESTS=ON -DPELLIN_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"

# The archive database's tests once more under the thread sanitizer: a small
# second build of just that test executable and the libraries it links.
tsan_build=build/tsan
cmake -S . -B "$tsan_build" -G Ninja "${build_type[@]}" \
  -DPELLIN_TSAN=ON -DPELLIN_BUILD_TESTS=ON -DPELLIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$tsan_build" -j "$jobs" --target archive_tests playback_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 TZ=UTC LC_ALL=C.UTF-8 \
  "$tsan_build/tests/archive_tests" --gtest_brief=1
# The playback engine's thread, queue and waiters.
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan_qt.supp \
  TZ=UTC LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
  "$tsan_build/tests/playback_tests" --gtest_brief=1 --gtest_filter='EngineProject.*'

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
ctest --test-dir "$build" --output-on-failure -j "$jobs"
