#!/usr/bin/env bash
# Measures a full dump and checks it against its targets; exits 1 when one is missed.
#
#   bench/run-benchmarks.sh [BENCHMARK OPTIONS...]
#
# 1. Builds the bench preset and runs the benchmark program (options are passed on to it).
# 2. Times the whole process `qmark 1` on the fully populated saved game against the floor, a
#    process that copies a file of the report's size (`cp`), side by side over many runs.
# 3. Counts the system calls of one full dump: reads of the saved game, writes of the report.
# 4. Measures the dump's peak memory.
# QMARK_BENCH_RUNS sets the number of timed runs of each command (default 300);
# QMARK_BENCH_TIMER=loop times with a shell loop even where hyperfine is installed.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$ROOT/build/bench
QMARK=$BUILD/src/app/qmark
RUNS=${QMARK_BENCH_RUNS:-300}
WARMUP=20

# The targets.
MAX_TIME_RATIO=1.5      # whole process, against the floor's median
MAX_SAVE_READS=10       # read calls on the saved game
MAX_REPORT_WRITES=10    # write calls on the report
MAX_PEAK_KIB=8192       # peak resident memory, below 8 MiB

step() { printf '\n==== %s\n' "$*"; }
missed=0
verdict() {  # verdict OK|MISSED TEXT
    if [[ $1 == OK ]]; then echo "PASS: $2"; else echo "FAIL: $2"; missed=1; fi
}

step "Building the bench preset"
(cd "$ROOT" && cmake --preset bench >/dev/null && cmake --build --preset bench)

step "Benchmark program: loading, rendering, both, and the whole dump in one process"
"$BUILD/bench/qmark_benchmarks" "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$BUILD/full/SAVE1.GAM" "$work/"
cd "$work"
"$QMARK" 1 >/dev/null
# The floor copies a file of exactly the report's size.
cp SAVE1.DMP floor.src
report_bytes=$(stat -c %s SAVE1.DMP)
echo
echo "Full saved game: $(stat -c %s SAVE1.GAM) bytes; its report: $report_bytes bytes"

step "Whole process against the floor, $RUNS runs each"
QMARK_COMMAND="$QMARK 1"
FLOOR_COMMAND="cp floor.src floor.dst"
if [[ ${QMARK_BENCH_TIMER:-} != loop ]] && command -v hyperfine >/dev/null; then
    hyperfine --style basic --shell=none --warmup "$WARMUP" --runs "$RUNS" --export-csv times.csv \
        "$QMARK_COMMAND" "$FLOOR_COMMAND"
    # Columns: command, mean, stddev, median, ... in seconds.
    qmark_median_us=$(awk -F, 'NR == 2 { printf "%.1f", $4 * 1e6 }' times.csv)
    floor_median_us=$(awk -F, 'NR == 3 { printf "%.1f", $4 * 1e6 }' times.csv)
else
    echo "(timing with a shell loop, the two commands taking turns)"
    # Bash 5 reads the clock without starting a process; older shells fall back on date.
    clock_us() {
        if [[ -n ${EPOCHREALTIME:-} ]]; then echo "${EPOCHREALTIME/[.,]/}"; else echo $(($(date +%s%N) / 1000)); fi
    }
    : >qmark.times
    : >floor.times
    for ((run = 0; run < WARMUP + RUNS; ++run)); do
        start=$(clock_us); $QMARK_COMMAND >/dev/null; end=$(clock_us)
        if ((run >= WARMUP)); then echo $((end - start)) >>qmark.times; fi
        start=$(clock_us); $FLOOR_COMMAND >/dev/null; end=$(clock_us)
        if ((run >= WARMUP)); then echo $((end - start)) >>floor.times; fi
    done
    median() { sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
    qmark_median_us=$(median qmark.times)
    floor_median_us=$(median floor.times)
fi
ratio=$(awk -v q="$qmark_median_us" -v f="$floor_median_us" 'BEGIN { printf "%.2f", q / f }')
echo "Median of '$QMARK_COMMAND': $qmark_median_us us"
echo "Median of '$FLOOR_COMMAND' (the floor): $floor_median_us us"
echo "Ratio: $ratio (target: at most $MAX_TIME_RATIO)"
if awk -v r="$ratio" -v m="$MAX_TIME_RATIO" 'BEGIN { exit !(r <= m) }'; then
    verdict OK "whole process takes $ratio times the floor"
else
    verdict MISSED "whole process takes $ratio times the floor, more than $MAX_TIME_RATIO"
fi

step "System calls of one full dump"
if command -v strace >/dev/null; then
    strace -c -f -o syscalls.txt "$QMARK" 1 >/dev/null
    cat syscalls.txt
    strace -f -o trace.txt -e trace=open,openat,read,write,close "$QMARK" 1 >/dev/null
    # Follows each descriptor from the open that names the file to its close.
    read -r save_reads report_writes < <(awk '
        function result(line) { sub(/.*\) += +/, "", line); return line + 0 }
        function descriptor(line) { sub(/^[^(]*\(/, "", line); sub(/,.*/, "", line); return line + 0 }
        /open(at)?\(/ && /"SAVE1\.GAM"/ && result($0) >= 0 { save[result($0)] = 1 }
        /open(at)?\(/ && /"SAVE1\.DMP"/ && result($0) >= 0 { report[result($0)] = 1 }
        / read\(/  && descriptor($0) in save   { ++reads }
        / write\(/ && descriptor($0) in report { ++writes }
        / close\(/ { delete save[descriptor($0)]; delete report[descriptor($0)] }
        END { print reads + 0, writes + 0 }' trace.txt)
    echo "read calls on SAVE1.GAM: $save_reads; write calls on SAVE1.DMP: $report_writes"
    if ((save_reads <= MAX_SAVE_READS)); then
        verdict OK "$save_reads read calls on the saved game"
    else
        verdict MISSED "$save_reads read calls on the saved game, more than $MAX_SAVE_READS"
    fi
    if ((report_writes <= MAX_REPORT_WRITES)); then
        verdict OK "$report_writes write calls on the report"
    else
        verdict MISSED "$report_writes write calls on the report, more than $MAX_REPORT_WRITES"
    fi
else
    echo "SKIP: strace is not installed (Debian package strace); system calls not counted"
fi

step "Peak memory of one full dump"
peak_kib=
if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -f %M -o peak.txt "$QMARK" 1 >/dev/null
    peak_kib=$(tail -n 1 peak.txt)
elif command -v python3 >/dev/null; then
    peak_kib=$(python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$QMARK" 1)
fi
if [[ -n $peak_kib ]]; then
    echo "Maximum resident set size: $peak_kib KiB"
    if ((peak_kib < MAX_PEAK_KIB)); then
        verdict OK "peak memory $peak_kib KiB"
    else
        verdict MISSED "peak memory $peak_kib KiB, not under $MAX_PEAK_KIB KiB"
    fi
else
    echo "SKIP: neither /usr/bin/time (Debian package time) nor python3 is there; peak memory not measured"
fi

echo
if ((missed)); then echo "Some targets were missed."; else echo "Every target was met."; fi
exit "$missed"
