#!/usr/bin/env bash
# Fuzzes the saved-game loader and the report for a bounded time: bash fuzz/run-fuzzer.sh [SECONDS]
#
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer),
# replays the seed corpus and every past finding, then fuzzes for SECONDS (180 by default) on a
# few workers. Exits non-zero on any finding; the inputs that failed are left in
# fuzz-corpus-work/artifacts/, ready to be added to fuzz/regressions/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-180}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "usage: bash fuzz/run-fuzzer.sh [SECONDS]" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "run-fuzzer.sh: clang++ is missing (Debian: apt-get install clang libclang-rt-14-dev)" >&2
  exit 2
fi

root=$PWD
build=$root/build/fuzz
work=$root/fuzz-corpus-work
fuzzer=$build/fuzz/fuzz_saved_game

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

rm -rf "$work"
mkdir -p "$work/seeds" "$work/corpus" "$work/artifacts" "$work/logs"
"$build/fuzz/make_seed_corpus" "$work/seeds"

# A little above the largest file the loader can tell apart from a shorter one, so that inputs
# longer than the tables are tried too.
common=(-max_len=90000 -timeout=30 -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/")
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "Replaying the seeds and the past findings"
regressions=()
[[ -d fuzz/regressions ]] && regressions=(fuzz/regressions)
"$fuzzer" "${common[@]}" -runs=0 "$work/seeds" "${regressions[@]}" >"$work/logs/replay.log" 2>&1 || {
  tail -n 40 "$work/logs/replay.log"
  echo "run-fuzzer.sh: a seed or a past finding fails" >&2
  exit 1
}

# Half the cores, at most eight, run one job each; new inputs go to the first corpus folder.
cores=$(nproc 2>/dev/null || echo 2)
workers=$((cores / 2))
((workers > 8)) && workers=8
((workers < 1)) && workers=1
echo "Fuzzing for $seconds s on $workers worker(s)"
status=0
(cd "$work/logs" &&
  "$fuzzer" "${common[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -jobs="$workers" -workers="$workers" "$work/corpus" "$work/seeds" >fuzzer.log 2>&1) || status=$?

# Slow inputs are noted by libFuzzer too, but only these are findings.
findings=$(find "$work/artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
if ((status != 0)) || [[ -n $findings ]]; then
  for log in "$work"/logs/fuzz-*.log; do
    [[ -f $log ]] && grep -q -E "ERROR|runtime error|qmark fuzz:|deadly signal|timeout" "$log" && tail -n 60 "$log"
  done
  echo "run-fuzzer.sh: the fuzzer found a failing input (exit status $status):" >&2
  echo "${findings:-none saved}" >&2
  echo "run-fuzzer.sh: replay one with $fuzzer FILE; once fixed, keep it in fuzz/regressions/" >&2
  exit 1
fi

# Totals: every job's executions, and the coverage of the whole corpus taken together.
executions=$(awk '/^stat::number_of_executed_units:/ { total += $2 } END { print total + 0 }' "$work"/logs/fuzz-*.log)
"$fuzzer" "${common[@]}" -runs=0 "$work/corpus" "$work/seeds" >"$work/logs/coverage.log" 2>&1
edges=$(sed -n 's/.*Loaded [0-9]* modules *(\([0-9]*\) inline 8-bit counters).*/\1/p' "$work/logs/coverage.log" | head -n 1)
coverage=$(grep -E '^#[0-9]+[[:space:]]+INITED' "$work/logs/coverage.log" | sed -n 's/.*\(cov: [0-9]* ft: [0-9]*\).*/\1/p')
inputs=$(find "$work/corpus" "$work/seeds" -type f | wc -l)
echo "Fuzzing done: $executions executions in $seconds s on $workers worker(s), no finding"
echo "Coverage of the $inputs corpus inputs: $coverage (edges instrumented: ${edges:-unknown})"
