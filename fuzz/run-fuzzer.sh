#!/usr/bin/env bash
# Fuzzes the saved-game loader and the report, then the key decoder, for a bounded time:
# bash fuzz/run-fuzzer.sh [SECONDS]
#
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer).
# For each target it replays the seed corpus and every past finding, then fuzzes on a few
# workers: the saved game for SECONDS (180 by default), the key decoder, whose whole input is a
# few dozen bytes, for a sixth of that. Exits non-zero on any finding; the inputs that failed are
# left in fuzz-corpus-work/TARGET/artifacts/, ready to be added to the target's regressions
# folder (fuzz/regressions/ for the saved game, fuzz/key_decoder_regressions/ for the keys).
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
work_root=$root/fuzz-corpus-work

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
rm -rf "$work_root"

# Half the cores, at most eight, run one job each; new inputs go to the first corpus folder.
cores=$(nproc 2>/dev/null || echo 2)
workers=$((cores / 2))
((workers > 8)) && workers=8
((workers < 1)) && workers=1

# fuzz_target NAME SEED_MAKER REGRESSIONS SECONDS MAX_LEN
fuzz_target() {
  local name=$1 seed_maker=$2 regressions_folder=$3 target_seconds=$4 max_len=$5
  local fuzzer=$build/fuzz/$name
  local work=$work_root/$name
  mkdir -p "$work/seeds" "$work/corpus" "$work/artifacts" "$work/logs"
  "$build/fuzz/$seed_maker" "$work/seeds"
  local common=(-max_len="$max_len" -timeout=30 -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/")

  echo "$name: replaying the seeds and the past findings"
  local regressions=()
  [[ -d $regressions_folder ]] && regressions=("$regressions_folder")
  "$fuzzer" "${common[@]}" -runs=0 "$work/seeds" "${regressions[@]}" >"$work/logs/replay.log" 2>&1 || {
    tail -n 40 "$work/logs/replay.log"
    echo "run-fuzzer.sh: $name: a seed or a past finding fails" >&2
    exit 1
  }

  echo "$name: fuzzing for $target_seconds s on $workers worker(s)"
  local status=0
  (cd "$work/logs" &&
    "$fuzzer" "${common[@]}" -max_total_time="$target_seconds" -print_final_stats=1 \
      -jobs="$workers" -workers="$workers" "$work/corpus" "$work/seeds" >fuzzer.log 2>&1) || status=$?

  # Slow inputs are noted by libFuzzer too, but only these are findings.
  local findings
  findings=$(find "$work/artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
  if ((status != 0)) || [[ -n $findings ]]; then
    for log in "$work"/logs/fuzz-*.log; do
      [[ -f $log ]] && grep -q -E "ERROR|runtime error|qmark fuzz:|deadly signal|timeout" "$log" && tail -n 60 "$log"
    done
    echo "run-fuzzer.sh: $name: the fuzzer found a failing input (exit status $status):" >&2
    echo "${findings:-none saved}" >&2
    echo "run-fuzzer.sh: replay one with $fuzzer FILE; once fixed, keep it in $regressions_folder/" >&2
    exit 1
  fi

  # Totals: every job's executions, and the coverage of the whole corpus taken together.
  local executions edges coverage inputs
  executions=$(awk '/^stat::number_of_executed_units:/ { total += $2 } END { print total + 0 }' "$work"/logs/fuzz-*.log)
  "$fuzzer" "${common[@]}" -runs=0 "$work/corpus" "$work/seeds" >"$work/logs/coverage.log" 2>&1
  edges=$(sed -n 's/.*Loaded [0-9]* modules *(\([0-9]*\) inline 8-bit counters).*/\1/p' "$work/logs/coverage.log" | head -n 1)
  coverage=$(grep -E '^#[0-9]+[[:space:]]+INITED' "$work/logs/coverage.log" | sed -n 's/.*\(cov: [0-9]* ft: [0-9]*\).*/\1/p')
  inputs=$(find "$work/corpus" "$work/seeds" -type f | wc -l)
  echo "$name: fuzzing done: $executions executions in $target_seconds s on $workers worker(s), no finding"
  echo "$name: coverage of the $inputs corpus inputs: $coverage (edges instrumented: ${edges:-unknown})"
}

# A little above the largest file the loader can tell apart from a shorter one, so that inputs
# longer than the tables are tried too.
fuzz_target fuzz_saved_game make_seed_corpus fuzz/regressions "$seconds" 90000
# Room for several keys of every kind and a long control sequence among them.
key_seconds=$((seconds / 6))
((key_seconds < 1)) && key_seconds=1
fuzz_target fuzz_key_decoder make_key_seeds fuzz/key_decoder_regressions "$key_seconds" 256
