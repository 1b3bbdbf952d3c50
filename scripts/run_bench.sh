#!/usr/bin/env bash
# Builds every benchmark in an optimised build without sanitizers (build/bench)
# and runs them, writing one JSON result file per benchmark executable to
# build/bench/results/ and a short table of the figures on the terminal.
#
#   scripts/run_bench.sh                 every benchmark
#   scripts/run_bench.sh database        the executables whose name matches
#   scripts/run_bench.sh TwoThousand     or, where no executable name matches,
#                                        the benchmarks whose name matches
# FILTER is a regular expression. Extra arguments after it go to every
# benchmark executable (for example --benchmark_min_time=2).
#
# The benchmarks that draw with OpenGL run on the X display in DISPLAY, or,
# when none is set, on an Xvfb display of their own (Mesa's llvmpipe through
# GLX); the others on Qt's offscreen platform. A benchmark that skips with an
# error counts as failed, like one that crashes.
set -euo pipefail
cd "$(dirname "$0")/.."

filter=${1:-.}
shift || true

bash scripts/setup.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPELLIN_SANITIZE=OFF -DPELLIN_TSAN=OFF \
  -DPELLIN_BUILD_TESTS=OFF -DPELLIN_BUILD_BENCH=ON >/dev/null
# Only the executables the filter names are built; every one when it names none.
targets=()
for src in bench/*_bench.cpp; do
  target=$(basename "$src" .cpp)
  if [[ $target =~ $filter ]]; then targets+=("$target"); fi
done
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" -j "${PELLIN_JOBS:-$(nproc)}" --target "${targets[@]}"
else
  cmake --build "$build" -j "${PELLIN_JOBS:-$(nproc)}"
fi

executables=()
for exe in "$build"/bench/*_bench; do
  [ -x "$exe" ] && executables+=("$exe")
done
if [ ${#executables[@]} -eq 0 ]; then
  echo "run_bench: no benchmark executables in $build/bench" >&2
  exit 1
fi

# The executables whose figures need a real OpenGL context: on the offscreen
# platform they have none and could only skip.
opengl_executables=(station_preview_frame_bench station_theme_open_bench station_press_to_plan_bench
  station_override_to_plan_bench station_orientation_to_preview_bench station_day_bench project_reopen_bench
  station_schedule_edit_bench)
needs_opengl() {
  local candidate
  for candidate in "${opengl_executables[@]}"; do
    [ "$1" = "$candidate" ] && return 0
  done
  return 1
}

# The filter picks executables by name; when it names none of them it is
# handed to every executable as a benchmark name filter instead.
selected=()
for exe in "${executables[@]}"; do
  if [[ $(basename "$exe") =~ $filter ]]; then selected+=("$exe"); fi
done
name_filter=()
if [ ${#selected[@]} -eq 0 ]; then
  selected=("${executables[@]}")
  name_filter=("--benchmark_filter=$filter")
fi

# Absolute: a benchmark that builds the application object may change its
# current folder before the library opens the result file.
results=$PWD/$build/results
mkdir -p "$results"
export QT_QPA_PLATFORM=offscreen TZ=UTC LC_ALL=C.UTF-8

# The X display of the OpenGL benchmarks: DISPLAY when set, else an Xvfb
# started on the first time one is needed (it picks a free display number
# and writes it to the file) and stopped when the script ends.
display=${DISPLAY:-}
xvfb_pid=
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap stop_xvfb EXIT
opengl_display() {
  [ -n "$display" ] && return 0
  local number_file=$results/xvfb.display
  rm -f "$number_file"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >"$results/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local tries
  for tries in $(seq 100); do
    if [ -s "$number_file" ]; then
      display=:$(head -n 1 "$number_file")
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "run_bench: Xvfb did not start (see $results/xvfb.log)" >&2
  return 1
}

ran=()
failed=()
for exe in "${selected[@]}"; do
  name=$(basename "$exe")
  # A name filter that matches none of an executable's benchmarks is no failure
  # of that executable: skip it quietly.
  if [ ${#name_filter[@]} -gt 0 ] && [ -z "$("$exe" --benchmark_list_tests "${name_filter[@]}" 2>/dev/null)" ]; then
    continue
  fi
  platform=(env QT_QPA_PLATFORM=offscreen)
  if needs_opengl "$name"; then
    if ! opengl_display; then
      failed+=("$name (no X display)")
      continue
    fi
    platform=(env QT_QPA_PLATFORM=xcb DISPLAY="$display")
  fi
  echo "run_bench: $name" >&2
  rm -f "$results/$name.json"
  # A benchmark that waits for something that never comes (a dialog nobody
  # answers) is stopped after this many seconds and counts as failed.
  status=0
  timeout --kill-after=30 "${PELLIN_BENCH_TIMEOUT:-1200}" "${platform[@]}" "$exe" "${name_filter[@]}" "$@" \
      --benchmark_format=console --benchmark_out="$results/$name.json" --benchmark_out_format=json \
      >"$results/$name.txt" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    # Reported, and the rest still run; the script fails at the end.
    tail -n 40 "$results/$name.txt" >&2
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
      echo "run_bench: $name did not finish within ${PELLIN_BENCH_TIMEOUT:-1200} s" >&2
    else
      echo "run_bench: $name failed" >&2
    fi
    failed+=("$name")
    continue
  fi
  ran+=("$name")
  # A benchmark that skipped with an error measured nothing: its figures
  # still show, but the executable counts as failed.
  errors=$(jq -r '.benchmarks[] | select(.error_occurred == true) | "  \(.name): \(.error_message)"' \
    "$results/$name.json")
  if [ -n "$errors" ]; then
    echo "run_bench: $name skipped with an error:" >&2
    echo "$errors" >&2
    failed+=("$name (skipped with an error)")
  fi
done
if [ ${#ran[@]} -eq 0 ] && [ ${#failed[@]} -eq 0 ]; then
  echo "run_bench: no benchmark matches '$filter'" >&2
  exit 1
fi

# One line per benchmark: real and CPU time in the benchmark's own unit.
printf '\n%-64s %14s %14s %12s\n' benchmark "real time" "cpu time" iterations
for name in "${ran[@]}"; do
  jq -r '.benchmarks[] | select(.run_type != "aggregate" or .aggregate_name == "mean")
         | if .error_occurred == true then [.name, "error", "-", "-"]
           else [.name, (.real_time * 100 | round / 100 | tostring) + " " + .time_unit,
                 (.cpu_time * 100 | round / 100 | tostring) + " " + .time_unit,
                 (.iterations | tostring)] end | @tsv' "$results/$name.json" |
    while IFS=$'\t' read -r bench real cpu iterations; do
      printf '%-64s %14s %14s %12s\n' "$bench" "$real" "$cpu" "$iterations"
    done
done
echo
echo "Results: $results/<benchmark>.json (raw output beside them as .txt)"
if [ ${#failed[@]} -gt 0 ]; then
  echo "run_bench: ${#failed[@]} benchmark executable(s) failed: ${failed[*]}" >&2
  exit 1
fi
