#!/usr/bin/env bash
# Sets up the machine, builds the libraries and tests with the address and
# undefined-behaviour sanitizers and runs every test headless, then runs the
# tests that start threads once more under the thread sanitizer. Benchmarks are
# built and run by scripts/run_bench.sh in an optimised build without
# sanitizers; compiling them here as well cost a twentieth of this build.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each phase ends with a line "phase NAME: N s" (wall time since the phase
# began), read by scripts/measure_cold_ci.sh.
phase_start=$(date +%s.%N)
phase() {
  local now
  now=$(date +%s.%N)
  awk -v name="$1" -v a="$phase_start" -v b="$now" 'BEGIN { printf "phase %s: %.1f s\n", name, b - a }'
  phase_start=$now
}

bash scripts/setup.sh
phase set-up

jobs=$(nproc)

# Both sanitized builds use clang: it compiles them in about two thirds of
# GCC's time and memory. The program (scripts/run_app.sh) and the benchmarks
# stay on the default compiler; nothing depends on which one built it.
compiler=(-DCMAKE_CXX_COMPILER=clang++)

# A build folder configured with another compiler is configured afresh (CMake
# keeps the first compiler of a folder).
configure_with_clang() {
  local folder=$1
  if [ -f "$folder/CMakeCache.txt" ] &&
    ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$folder/CMakeCache.txt"; then
    rm -rf "$folder/CMakeCache.txt" "$folder/CMakeFiles"
  fi
}

# A compiler cache that cannot be written (a folder it may not create, a full
# disk) would fail every compile: the build then goes without it.
if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then
  cache_dir=$(ccache -k cache_dir 2>/dev/null || true)
  if [ -z "$cache_dir" ] || ! mkdir -p "$cache_dir" 2>/dev/null || [ ! -w "$cache_dir" ] ||
    ! probe=$(mktemp -p "$cache_dir" 2>/dev/null); then
    echo "The compiler cache ($cache_dir) cannot be written; building without it."
    export CCACHE_DISABLE=1
  else
    rm -f "$probe"
  fi
fi
# Tests build unoptimised with line tables only: a third of the compile time of
# an optimised build, and sanitizer reports still name files and lines.
build_type=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1")
build=build/tests
configure_with_clang "$build"
cmake -S . -B "$build" -G Ninja "${compiler[@]}" "${build_type[@]}" \
  -DPELLIN_SANITIZE=ON -DPELLIN_BUILD_TESTS=ON -DPELLIN_BUILD_BENCH=OFF >/dev/null
phase configure-sanitized
cmake --build "$build" -j "$jobs"
phase build-sanitized

# The thread-sanitizer build makes only the test executables that have tests
# starting threads (THREADS in tests/CMakeLists.txt) and runs just those tests.
# It carries no debug information (a tenth of its compile time): its reports
# name the functions of both threads' stacks; for files and lines, build that
# folder again with -g1.
tsan_build=build/tsan
configure_with_clang "$tsan_build"
cmake -S . -B "$tsan_build" -G Ninja "${compiler[@]}" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g0" \
  -DPELLIN_TSAN=ON -DPELLIN_BUILD_TESTS=ON -DPELLIN_BUILD_BENCH=OFF >/dev/null
phase configure-tsan
cmake --build "$tsan_build" -j "$jobs" --target thread_tests
phase build-tsan
ctest --test-dir "$tsan_build" --output-on-failure -j "$jobs"
phase test-tsan

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
# The program's tests spend a third of their time waiting (on the played
# controller, sockets, the engine's passes), not computing: twice as many at
# once as there are processors keeps the processors busy (a cold run on two
# processors: 536 s instead of 750 s). Every test holds under that load.
ctest --test-dir "$build" --output-on-failure -j "$((jobs * 2))"
phase test-sanitized
