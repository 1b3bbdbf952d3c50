#!/usr/bin/env bash
# Runs the suites whose results depend on the date and the time zone (the
# scheduling, playback and script tests) with the clock moved to instants
# where clocks change, in the sanitized test build: once with TZ unset (the
# machine's own zone) and once in each zone given, by default one that
# changes its clocks at those instants. Prints, per instant and zone, which
# suites passed; exits non-zero when any failed. The failures' output stays
# in build/tests/dated/.
#
#   scripts/run_dated_tests.sh [--zone ZONE]... [INSTANT...]
#
#   --zone ZONE  a zone to run in besides TZ unset, as often as wanted
#                (Europe/London when none is given); for instance
#                Australia/Lord_Howe (a half-hour change), America/Havana
#                (changes at midnight), Pacific/Kiritimati (UTC+14)
#   INSTANT      UTC instants as `date -u -d` reads them; by default the
#                spring and autumn switches of 2027 half a minute before
#                they happen, and a summer day of 2030
#   SUITES       (environment) the test executables to run, space-separated
#
# The clock is moved with libfaketime (Debian's faketime package). Each
# executable starts at the instant and its clock runs on from there; the
# monotonic clock is left alone, so that timers, timeouts and waits behave
# as they do without it.
set -euo pipefail
cd "$(dirname "$0")/.."

zones=()
instants=()
while [ $# -gt 0 ]; do
  case "$1" in
    --zone)
      if [ $# -lt 2 ]; then echo "--zone takes a zone name" >&2; exit 2; fi
      zones+=("$2"); shift 2 ;;
    -h | --help) sed -n '2,24p' "$0"; exit 0 ;;
    -*) echo "usage: $0 [--zone ZONE]... [INSTANT...]" >&2; exit 2 ;;
    *) instants+=("$1"); shift ;;
  esac
done
if [ ${#instants[@]} -eq 0 ]; then
  instants=("2027-03-28 00:59:30" "2027-10-31 00:59:30" "2030-06-01 00:00:00")
fi
read -r -a suites <<<"${SUITES:-scheduling_tests playback_tests script_tests}"

if [ ${#zones[@]} -eq 0 ]; then
  zones=(Europe/London)
fi
for zone in "${zones[@]}"; do
  # A name of the database, not a path out of it.
  if [[ "$zone" == /* || "$zone" == *..* ]] || [ ! -f "/usr/share/zoneinfo/$zone" ]; then
    echo "The zone $zone is not in this machine's zone database." >&2
    exit 2
  fi
done
declare -A epoch
for instant in "${instants[@]}"; do
  if ! epoch[$instant]=$(date -u -d "$instant" +%s 2>/dev/null); then
    echo "\"$instant\" is no instant date can read." >&2
    exit 2
  fi
done

bash scripts/setup.sh
faketime_library=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketimeMT\.so\.1$' | head -n 1 || true)
if [ -z "$faketime_library" ] || [ ! -f "$faketime_library" ]; then
  echo "libfaketime is not installed (scripts/setup.sh installs the faketime package)." >&2
  exit 2
fi

# The sanitized test build of scripts/run_tests.sh; only the suites run here
# are built.
build=build/tests
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1" \
  -DPELLIN_SANITIZE=ON -DPELLIN_BUILD_TESTS=ON -DPELLIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target "${suites[@]}"

export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
# The address sanitizer's allocator reads the monotonic clock the first
# time it maps memory, while it holds its lock and before libfaketime's
# constructor ran: libfaketime then sets itself up, allocates and waits for
# that lock for ever. Without releases to the system the allocator never
# reads that clock.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:allocator_release_to_os_interval_ms=-1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
# The monotonic clock stays the machine's, and timed waits are left as the
# waiter set them. With the monotonic clock moved too, a timed wait of
# std::condition_variable (which libfaketime does not translate) never ends;
# with libfaketime's "monotonic fix" on (its default for this C library), a
# timed wait on a condition of the monotonic clock (QWaitCondition,
# QThread::wait) is taken as one on the moved wall clock and ends at once.
export FAKETIME_DONT_FAKE_MONOTONIC=1
export FAKETIME_FORCE_MONOTONIC_FIX=0

logs=$build/dated
rm -rf "$logs"
mkdir -p "$logs"
failed=0
summary=()
# One suite at one instant in one zone ("" for TZ unset), its output in
# LOG; its exit status as the executable's (124: still running after the
# time CTest gives it).
run_suite() {
  local instant=$1 tz=$2 suite=$3 log=$4
  # An offset from now, taken as the executable starts: the executable's
  # clock begins at the instant whatever zone it runs in.
  local offset=$((epoch[$instant] - $(date +%s)))
  local environment=(LD_PRELOAD="$faketime_library" FAKETIME="$(printf '%+d' "$offset")")
  if [ -n "$tz" ]; then environment+=(TZ="$tz"); fi
  timeout 900 env -u TZ "${environment[@]}" "$build/tests/$suite" --gtest_brief=1 >"$log" 2>&1
}

for instant in "${instants[@]}"; do
  for tz in "" "${zones[@]}"; do
    # The suites of one instant and zone run side by side.
    declare -A pids=() logfile=()
    for suite in "${suites[@]}"; do
      logfile[$suite]="$logs/$(date -u -d "@${epoch[$instant]}" +%Y%m%dT%H%M%S)-${tz:+${tz//\//_}-}$suite.log"
      run_suite "$instant" "$tz" "$suite" "${logfile[$suite]}" &
      pids[$suite]=$!
    done
    passed=()
    failing=()
    for suite in "${suites[@]}"; do
      status=0
      wait "${pids[$suite]}" || status=$?
      log=${logfile[$suite]}
      if [ "$status" -eq 0 ]; then
        passed+=("$suite")
        rm -f "$log"
        continue
      fi
      # The failed tests by name; a crash names none, a hang says so.
      names=$(sed -n 's/^\[  FAILED  \] \([A-Za-z0-9_/]*\.[A-Za-z0-9_/]*\).*/\1/p' "$log" | sort -u | paste -sd ' ' -)
      if [ "$status" -eq 124 ]; then names="${names:+$names }still running after 900 s"; fi
      failing+=("$suite${names:+ ($names)}")
      failed=1
    done
    line="$instant UTC, ${tz:-TZ unset}: passed ${passed[*]:-none}"
    if [ ${#failing[@]} -gt 0 ]; then line+="; FAILED ${failing[*]}"; fi
    echo "$line"
    summary+=("$line")
  done
done

echo
echo "Clock moved, per instant and zone:"
printf '  %s\n' "${summary[@]}"
if [ "$failed" -ne 0 ]; then
  echo "The output of the failed suites is in $logs/."
fi
exit "$failed"
