#!/usr/bin/env bash
# Times a cold run of the test command as CI meets it on a small machine: the
# committed checkout cloned into a new folder, the compiler cache off, the run
# pinned to two processors. Prints the total, each phase of
# scripts/run_tests.sh, and each build's job-seconds (compile, link, other) as
# Ninja logged them.
#
#   scripts/measure_cold_ci.sh [--cpus LIST] [--rev REV] [--keep] [--log FILE]
#
#   --cpus LIST  processors to pin the run to, as taskset takes them (0,1)
#   --rev REV    the commit to clone (HEAD)
#   --keep       keep the clone and its build folders afterwards
#   --log FILE   where the run's whole output goes (kivorra-cold-ci-<commit>.log
#                in TMPDIR or /tmp)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

cpus=0,1
rev=HEAD
keep=0
log=""
while [ $# -gt 0 ]; do
  case "$1" in
    --cpus) cpus="$2"; shift 2 ;;
    --rev) rev="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    --log) log="$2"; shift 2 ;;
    *) echo "usage: $0 [--cpus LIST] [--rev REV] [--keep] [--log FILE]" >&2; exit 2 ;;
  esac
done

commit=$(git -C "$root" rev-parse --verify "$rev^{commit}")
work=$(mktemp -d "${TMPDIR:-/tmp}/kivorra-cold-ci.XXXXXX")
cleanup() {
  if [ "$keep" -eq 0 ]; then rm -rf "$work"; else echo "kept: $work"; fi
}
trap cleanup EXIT

git clone --quiet --no-hardlinks "$root" "$work/main"
git -C "$work/main" checkout --quiet --detach "$commit"
# CI finds shared/ beside its clone.
if [ -d "$root/../shared" ]; then
  ln -s "$(cd "$root/../shared" && pwd)" "$work/shared"
fi
[ -n "$log" ] || log="${TMPDIR:-/tmp}/kivorra-cold-ci-${commit:0:10}.log"

echo "cold CI run of ${commit:0:10} on processors $cpus, in $work"
start=$(date +%s.%N)
status=0
# No compiler cache: neither read nor written, so the machine's cache is left
# as it was and nothing of it is reused.
( cd "$work/main" && CI=true CCACHE_DISABLE=1 /usr/bin/time -f 'cpu %U %S' -o "$work/cpu.txt" \
    taskset -c "$cpus" bash .ci/run </dev/null ) >"$log" 2>&1 || status=$?
end=$(date +%s.%N)

# Job-seconds of one build folder from its Ninja log (v5: start, end, mtime,
# output, hash; an edge with several outputs has a line for each).
job_seconds() {
  awk -F'\t' 'NR > 1 && !seen[$1 FS $2 FS $5]++ {
      t = ($2 - $1) / 1000
      if ($4 ~ /cmake_pch\.hxx\.(gch|pch)$/) pch += t
      else if ($4 ~ /\.o$/) compile += t
      else if ($4 ~ /_autogen\/timestamp$/) moc += t
      else if ($4 ~ /\.(a)$/) archive += t
      else if ($4 ~ /(^|\/)[^.\/]+$/) link += t
      else other += t
      all += t
    }
    END { printf "%.0f job-s (compile %.0f, moc %.0f, precompiled headers %.0f, link %.0f, archives %.0f, other %.0f)",
          all, compile, moc, pch, link, archive, other }' "$1"
}

echo "phases (wall):"
grep -E '^phase ' "$log" | sed 's/^phase /  /' || true
for build in tests tsan; do
  ninja_log="$work/main/build/$build/.ninja_log"
  if [ -f "$ninja_log" ]; then
    echo "build/$build: $(job_seconds "$ninja_log")"
  fi
done
if [ -f "$work/cpu.txt" ]; then
  awk '/^cpu/ { printf "processor time: %.0f s (user %.0f, sys %.0f)\n", $2 + $3, $2, $3 }' "$work/cpu.txt"
fi
awk -v a="$start" -v b="$end" 'BEGIN { t = b - a; printf "total: %.1f s (%.1f min)\n", t, t / 60 }'
if [ "$status" -ne 0 ]; then
  echo "the run failed (exit $status); its last lines:"
  tail -n 40 "$log"
  exit "$status"
fi
echo "the run passed; its output: $log"
