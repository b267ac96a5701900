#!/usr/bin/env bash
# Measures whole runs against the floor, the least a process that dumps a saved game can do, and
# checks each figure against its target; exits 1 when one is missed.
#
#   bench/run-benchmarks.sh [BENCHMARK OPTIONS...]
#
# 1. Builds the bench preset and runs the benchmark program (options are passed on to it).
# 2. Pairs `qmark 1` on the fully populated saved game with the floor, bench/dump_floor, which
#    reads the save with one call and writes as many bytes as the report has from one 96 KiB
#    buffer. Side by side: the median time of paired runs, the instructions of the whole run per
#    output byte, minor page faults, peak memory, system calls, and the write calls on the output.
# 3. The same for every further command paired with the floor (see measure_against_floor).
# 4. Pairs quillmark diff of two full saves with quillmark json of one (measure_against_command),
#    and runs the benchmark program of the comparison in memory.
# 5. Times quillmark json --lines over 1,000 saves in one run against 1,000 runs of qmark, on the
#    sample save and on the full one (archive_against_qmark).
# 6. On a campaign of 1,000 saves: quillmark history against json --lines of them, and the
#    records a second quillmark sqlite adds, and the time it takes to see them all there already
#    (campaign_of_saves).
# 7. Runs the benchmark program of saved names that are not plain ASCII against plain ones in
#    JSON: each name alone, and the whole document of the full save (json_benchmarks).
# 8. Times quillmark json --lines over an archive of 1,000 varied saves with one job and with
#    eight, against the floor, and its peak memory over 10,000 files (archive_in_parallel).
# 9. The jobs' curve over 1,000 and 10,000 files of the archive: each -j and the default to
#    /dev/null, and -j 1, -j 8 and the default to a file against the floor (jobs_curve).
# 10. quillmark history of 1,000 and 10,000 generated saves: its peak memory, the page's size and
#    how long the page takes to open in headless Chromium (history_of_many).
#
# QMARK_BENCH_RUNS sets the number of timed runs of each command (default 100, at least 30);
# QMARK_BENCH_TIMER=loop times with a shell loop even where hyperfine is installed.
# Needs valgrind, strace, /usr/bin/time and, for timing, hyperfine (Debian packages valgrind,
# strace, time, hyperfine); run as root, it installs whichever is missing, otherwise it says so
# and leaves out what the missing tool measures.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$ROOT/build/bench
QMARK=$BUILD/src/app/qmark
QUILLMARK=$BUILD/src/cli/quillmark
FLOOR=$BUILD/bench/dump_floor
RUNS=${QMARK_BENCH_RUNS:-100}
WARMUP=10      # untimed runs of each command before the shell loop's timed ones
ROUND_RUNS=5   # runs of each command in one of hyperfine's rounds
USAGE_RUNS=5  # runs under /usr/bin/time, whose median page faults and peak memory are shown

if ! [[ $RUNS =~ ^[0-9]+$ ]] || ((RUNS < 30)); then
    echo "QMARK_BENCH_RUNS must be a number of at least 30, not '$RUNS'" >&2
    exit 2
fi

step() { printf '\n==== %s\n' "$*"; }
missed=0

# The tools, each with the Debian package that has it.
declare -A TOOL_PACKAGES=([valgrind]=valgrind [strace]=strace [/usr/bin/time]=time [hyperfine]=hyperfine)
# A tool named by its path must be there; one named by its name is looked for on PATH.
has_tool() { if [[ $1 == /* ]]; then [[ -x $1 ]]; else command -v "$1" >/dev/null; fi; }
install_missing_tools() {
    local tool missing=()
    for tool in "${!TOOL_PACKAGES[@]}"; do has_tool "$tool" || missing+=("${TOOL_PACKAGES[$tool]}"); done
    ((${#missing[@]})) || return 0
    if ((EUID == 0)) && command -v apt-get >/dev/null; then
        step "Installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
            { apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; } ||
            echo "Could not install ${missing[*]}; what they measure is left out."
    else
        echo "Missing: ${missing[*]}. Install with: apt-get install --no-install-recommends ${missing[*]}"
    fi
}

# The median of numbers, one a line; a whole number is printed without decimals.
median() {
    sort -n | awk '{ v[NR] = $1 }
        END { if (NR) { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf(m == int(m) ? "%d" : "%.1f", m) } }'
}

# Median times in microseconds of at least RUNS paired runs of two commands, and the number of
# runs of each, printed as "FIRST SECOND RUNS".
# Commands are strings of words without quoting; standard output goes to /dev/null. The two take
# turns in short rounds, so that a change in the machine's load falls on both alike. Their exit
# statuses are not looked at: each pairing runs its commands once beforehand and checks them
# (a diff answers 1 when the games differ).
median_times_us() {
    local first=$1 second=$2 run round
    : >first.times
    : >second.times
    if [[ ${QMARK_BENCH_TIMER:-} != loop ]] && has_tool hyperfine; then
        echo "(timing with hyperfine, in rounds of $ROUND_RUNS runs of each command, the two taking turns)" >&2
        for ((round = 0; round * ROUND_RUNS < RUNS; ++round)); do
            hyperfine --style none --shell=none --ignore-failure --warmup 1 --runs "$ROUND_RUNS" --export-json round.json \
                "$first" "$second" >/dev/null 2>&1
            round_times "$first" >>first.times
            round_times "$second" >>second.times
        done
    else
        echo "(timing with a shell loop, the two commands taking turns)" >&2
        # Bash 5 reads the clock without starting a process; older shells fall back on date.
        local start end
        now_us() {
            if [[ -n ${EPOCHREALTIME:-} ]]; then printf -v "$1" %s "${EPOCHREALTIME/[.,]/}"; else printf -v "$1" %s $(($(date +%s%N) / 1000)); fi
        }
        for ((run = 0; run < WARMUP + RUNS; ++run)); do
            now_us start; $first >/dev/null || :; now_us end
            if ((run >= WARMUP)); then echo $((end - start)) >>first.times; fi
            now_us start; $second >/dev/null || :; now_us end
            if ((run >= WARMUP)); then echo $((end - start)) >>second.times; fi
        done
    fi
    echo "$(median <first.times) $(median <second.times) $(wc -l <first.times)"
}

# The times in microseconds of one command's runs in hyperfine's round.json, one a line.
round_times() {
    awk -v wanted="$1" '
        /"command":/ { command = $0; sub(/^[^:]*: *"/, "", command); sub(/",?[[:space:]]*$/, "", command) }
        /"times": \[/ { in_times = 1; next }
        in_times && /\]/ { in_times = 0 }
        in_times && command == wanted { time = $1; sub(/,$/, "", time); printf "%.1f\n", time * 1e6 }' round.json
}

# Instructions of the whole run (valgrind's callgrind, total Ir).
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$@" >/dev/null 2>callgrind.log
    awk '/^(summary|totals):/ { print $2; exit }' callgrind.out
}

# Median minor page faults and peak resident memory in KiB of USAGE_RUNS runs: "FAULTS KIB".
faults_and_peak() {
    local run
    : >usage.txt
    for ((run = 0; run < USAGE_RUNS; ++run)); do
        /usr/bin/time -f '%R %M' -a -o usage.txt "$@" >/dev/null
    done
    echo "$(cut -d' ' -f1 usage.txt | median) $(cut -d' ' -f2 usage.txt | median)"
}

# System calls of one run, then the read calls on INPUT and the write calls on OUTPUT, each
# descriptor followed from the open that names the file to its close: "CALLS READS WRITES".
system_calls() {
    local input=$1 output=$2
    shift 2
    strace -f -c -o syscalls.txt "$@" >/dev/null
    strace -f -o trace.txt -e trace=open,openat,creat,read,readv,write,writev,close "$@" >/dev/null
    local calls
    calls=$(awk '$NF == "total" { print $4 }' syscalls.txt)
    # OUTPUT is matched as the start of a name: a report is written to a new file named after it
    # (SAVE1.DMP.XXXXXX) and renamed once complete.
    awk -v input="\"$input\"" -v output="\"$output" -v calls="$calls" '
        # The result follows the last " = "; strace writes it last.
        function result(line) { sub(/.* = /, "", line); return line + 0 }
        function descriptor(line) { sub(/^[^(]*\(/, "", line); sub(/,.*/, "", line); return line + 0 }
        /(^|[ ])(open|openat|creat)\(/ && index($0, input) && result($0) >= 0 { in_input[result($0)] = 1 }
        /(^|[ ])(open|openat|creat)\(/ && index($0, output) && result($0) >= 0 { in_output[result($0)] = 1 }
        /(^|[ ])readv?\(/ && descriptor($0) in in_input { ++reads }
        /(^|[ ])writev?\(/ && descriptor($0) in in_output { ++writes }
        /(^|[ ])close\(/ { delete in_input[descriptor($0)]; delete in_output[descriptor($0)] }
        END { print calls, reads + 0, writes + 0 }' trace.txt
}

# The side-by-side table of one pairing, printed once every figure is in.
table=()
row() { table+=("$(printf '%-32s %14s %14s   %-24s %s' "$@")"); }
# judged_row NAME FIGURE FLOOR_FIGURE VALUE COMPARISON LIMIT TARGET_TEXT [NOTE]: judges VALUE
# against LIMIT (comparison <= or <); without a LIMIT the row is shown unjudged.
judged_row() {
    local verdict=""
    if [[ -n $6 ]]; then
        if awk -v v="$4" -v l="$6" "BEGIN { exit !(v $5 l) }"; then verdict=PASS; else verdict=FAIL; missed=1; fi
    fi
    row "$1" "$2" "$3" "${6:+$7}" "$verdict${8:+ ($8)}"
}
not_measured() { row "$1" "-" "-" "" "not measured: $2 is missing"; }

# measure_against_floor LABEL INPUT OUTPUT [TARGET=LIMIT...] -- COMMAND...
#
# Runs COMMAND in the work folder, where it reads INPUT and writes the file OUTPUT, and pairs it
# with the floor writing as many bytes as COMMAND wrote to OUTPUT; prints their figures side by
# side. Each target is optional; a figure without one is shown unjudged:
#   max_ratio          median time, at most this many times the floor's
#   max_ir_per_byte    instructions of the whole run per output byte
#   max_minor_faults   minor page faults
#   max_peak_kib       peak resident memory, below this many KiB
#   max_calls          system calls
#   max_output_writes  write calls on OUTPUT
#   max_input_reads    read calls on INPUT
measure_against_floor() {
    local label=$1 input=$2 output=$3
    shift 3
    local -A target=()
    while (($#)) && [[ $1 != -- ]]; do target[${1%%=*}]=${1#*=}; shift; done
    shift
    local command=("$@")

    rm -f "$output"
    if ! "${command[@]}" >/dev/null 2>command.err || [[ ! -f $output ]]; then
        step "$label against the floor"
        echo "FAIL: '${command[*]}' did not write $output:"
        cat command.err
        missed=1
        return
    fi
    local bytes
    bytes=$(stat -c %s "$output")
    local floor=("$FLOOR" "$input" floor.out "$bytes")
    step "$label against the floor writing the same $bytes bytes"
    table=()
    row "" "$label" "floor" "target" ""

    local command_us floor_us runs ratio
    read -r command_us floor_us runs < <(median_times_us "${command[*]}" "${floor[*]}")
    ratio=$(awk -v c="$command_us" -v f="$floor_us" 'BEGIN { printf "%.2f", c / f }')
    judged_row "median time (us) of $runs runs" "$command_us" "$floor_us" "$ratio" "<=" \
        "${target[max_ratio]:-}" "at most ${target[max_ratio]:-} x floor" "$ratio x floor"

    if has_tool valgrind; then
        local command_ir floor_ir
        command_ir=$(instructions "${command[@]}")
        floor_ir=$(instructions "${floor[@]}")
        local per_byte
        per_byte=$(awk -v i="$command_ir" -v b="$bytes" 'BEGIN { printf "%.2f", i / b }')
        judged_row "instructions per output byte" "$per_byte" \
            "$(awk -v i="$floor_ir" -v b="$bytes" 'BEGIN { printf "%.2f", i / b }')" "$per_byte" "<=" \
            "${target[max_ir_per_byte]:-}" "at most ${target[max_ir_per_byte]:-}" "$command_ir in all"
    else
        not_measured "instructions per output byte" valgrind
    fi

    if has_tool /usr/bin/time; then
        local command_faults command_kib floor_faults floor_kib
        read -r command_faults command_kib < <(faults_and_peak "${command[@]}")
        read -r floor_faults floor_kib < <(faults_and_peak "${floor[@]}")
        judged_row "minor page faults" "$command_faults" "$floor_faults" "$command_faults" "<=" \
            "${target[max_minor_faults]:-}" "at most ${target[max_minor_faults]:-}"
        judged_row "peak memory (KiB)" "$command_kib" "$floor_kib" "$command_kib" "<" \
            "${target[max_peak_kib]:-}" "under ${target[max_peak_kib]:-}"
    else
        not_measured "minor page faults" /usr/bin/time
        not_measured "peak memory (KiB)" /usr/bin/time
    fi

    if has_tool strace; then
        local command_calls command_reads command_writes floor_calls floor_reads floor_writes
        read -r command_calls command_reads command_writes < <(system_calls "$input" "$output" "${command[@]}")
        read -r floor_calls floor_reads floor_writes < <(system_calls "$input" floor.out "${floor[@]}")
        judged_row "system calls" "$command_calls" "$floor_calls" "$command_calls" "<=" \
            "${target[max_calls]:-}" "at most ${target[max_calls]:-}"
        judged_row "write calls on $output" "$command_writes" "$floor_writes" "$command_writes" "<=" \
            "${target[max_output_writes]:-}" "at most ${target[max_output_writes]:-}"
        judged_row "read calls on $input" "$command_reads" "$floor_reads" "$command_reads" "<=" \
            "${target[max_input_reads]:-}" "at most ${target[max_input_reads]:-}"
    else
        not_measured "system calls" strace
    fi

    echo
    printf '%s\n' "${table[@]}"
}

install_missing_tools

step "Building the bench preset"
(cd "$ROOT" && cmake --preset bench >/dev/null && cmake --build --preset bench)

step "Benchmark program: loading, rendering, both, and the whole dump in one process"
"$BUILD/bench/qmark_benchmarks" "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$BUILD/full/SAVE1.GAM" "$work/"
cd "$work"
echo
echo "Full saved game: $(stat -c %s SAVE1.GAM) bytes"

measure_against_floor "qmark 1" SAVE1.GAM SAVE1.DMP \
    max_ratio=1.3 max_ir_per_byte=4 max_minor_faults=100 max_peak_kib=4096 max_output_writes=10 \
    max_input_reads=10 -- "$QMARK" 1

# Each further command is one more pairing with the floor.
if [[ -x $QUILLMARK ]] && "$QUILLMARK" json -o SAVE1.json SAVE1.GAM >/dev/null 2>&1; then
    measure_against_floor "quillmark json" SAVE1.GAM SAVE1.json max_ratio=2 -- \
        "$QUILLMARK" json -o SAVE1.json SAVE1.GAM
else
    step "quillmark json against the floor"
    echo "SKIP: '$QUILLMARK json -o SAVE1.json SAVE1.GAM' does not run in this build"
fi

if [[ -x $QUILLMARK ]] && "$QUILLMARK" html -o SAVE1.html SAVE1.GAM >/dev/null 2>&1; then
    measure_against_floor "quillmark html" SAVE1.GAM SAVE1.html max_ratio=4 max_ir_per_byte=10 -- \
        "$QUILLMARK" html -o SAVE1.html SAVE1.GAM
else
    step "quillmark html against the floor"
    echo "SKIP: '$QUILLMARK html -o SAVE1.html SAVE1.GAM' does not run in this build"
fi

# measure_against_command LABEL BASE_LABEL STATUS TARGET=LIMIT -- COMMAND... -- BASE_COMMAND...
#
# Pairs COMMAND, which must exit with STATUS, with BASE_COMMAND, which must exit with 0, both
# writing to standard output (/dev/null when timed), and judges COMMAND's median time against
# BASE_COMMAND's by one target:
#   max_ratio            at most this many times BASE_COMMAND's time
#   max_ratio_per_byte   the same for the time per byte each writes
# Shows the bytes each writes and the instructions of each whole run beside it.
measure_against_command() {
    local label=$1 base_label=$2 status=$3 target=${4%%=*} limit=${4#*=}
    shift 5
    local command=() base=()
    while [[ $1 != -- ]]; do command+=("$1"); shift; done
    shift
    base=("$@")
    step "$label against $base_label"
    local ran=0
    "${command[@]}" >command.out 2>command.err || ran=$?
    if ((ran != status)) || ! "${base[@]}" >base.out 2>>command.err; then
        echo "FAIL: '${command[*]}' did not exit with $status, or '${base[*]}' failed:"
        cat command.err
        missed=1
        return
    fi
    local command_bytes base_bytes
    command_bytes=$(stat -c %s command.out)
    base_bytes=$(stat -c %s base.out)
    table=()
    row "" "$label" "$base_label" "target" ""
    row "bytes written" "$command_bytes" "$base_bytes" "" ""
    local command_us base_us runs ratio
    read -r command_us base_us runs < <(median_times_us "${command[*]}" "${base[*]}")
    ratio=$(awk -v c="$command_us" -v b="$base_us" 'BEGIN { printf "%.2f", c / b }')
    if [[ $target == max_ratio_per_byte ]]; then
        local per_byte
        per_byte=$(awk -v r="$ratio" -v c="$command_bytes" -v b="$base_bytes" 'BEGIN { printf "%.2f", r * b / c }')
        judged_row "median time (us) of $runs runs" "$command_us" "$base_us" "$per_byte" "<=" "$limit" \
            "per byte at most $limit x" "$ratio x $base_label, $per_byte x per byte"
    else
        judged_row "median time (us) of $runs runs" "$command_us" "$base_us" "$ratio" "<=" "$limit" \
            "at most $limit x $base_label" "$ratio x $base_label"
    fi
    if has_tool valgrind; then
        local command_ir base_ir
        command_ir=$(instructions "${command[@]}" || :)
        base_ir=$(instructions "${base[@]}")
        row "instructions of the run" "$command_ir" "$base_ir" "" ""
    else
        not_measured "instructions of the run" valgrind
    fi
    echo
    printf '%s\n' "${table[@]}"
}

# A diff of two full saves, against one json of a full save: the full game with a copy of itself
# (every record compared, nothing differs) and with its next turn (every record differs).
if [[ -x $QUILLMARK ]] && "$QUILLMARK" json SAVE1.GAM >/dev/null 2>&1; then
    cp SAVE1.GAM SAVE2.GAM
    "$BUILD/bench/make_next_turn" NEXT.GAM
    measure_against_command "quillmark diff, same" "quillmark json" 0 max_ratio=2 -- \
        "$QUILLMARK" diff SAVE1.GAM SAVE2.GAM -- "$QUILLMARK" json SAVE1.GAM
    measure_against_command "quillmark diff, next turn" "quillmark json" 1 max_ratio=2 -- \
        "$QUILLMARK" diff SAVE1.GAM NEXT.GAM -- "$QUILLMARK" json SAVE1.GAM
    # With every record changed the JSON holds both games' records in full, more than twice the
    # json document: it is judged by its time for each byte it writes.
    measure_against_command "quillmark diff --json, next" "quillmark json" 1 max_ratio_per_byte=2 -- \
        "$QUILLMARK" diff --json SAVE1.GAM NEXT.GAM -- "$QUILLMARK" json SAVE1.GAM
else
    step "quillmark diff against quillmark json"
    echo "SKIP: '$QUILLMARK json SAVE1.GAM' does not run in this build"
fi

# The comparison itself, in one process, beside one report of the same game.
step "Benchmark program: comparing loaded games"
"$BUILD/bench/diff_benchmarks" "$@"


# An archive of saves in one run against one run of qmark for each (archive_against_qmark).
ARCHIVE_SAVES=1000
ARCHIVE_ROUNDS=5
now_us() { if [[ -n ${EPOCHREALTIME:-} ]]; then printf -v "$1" %s "${EPOCHREALTIME/[.,]/}"; else printf -v "$1" %s $(($(date +%s%N) / 1000)); fi; }

# archive_against_qmark LABEL SAVE [MIN_SPEEDUP]
#
# Times quillmark json --lines over ARCHIVE_SAVES copies of SAVE in one run against as many runs
# of qmark 1 on SAVE, the two taking turns for ARCHIVE_ROUNDS rounds, and judges the speed-up
# against MIN_SPEEDUP when it is given. Beside them: the bytes each writes for a save, the floor
# writing all the archive's JSON in one run (reading one save), and the instructions one more
# save adds to the json run against those of one whole qmark run.
archive_against_qmark() {
    local label=$1 save=$2 min_speedup=${3:-}
    local folder=$work/archive-$label n round start end
    step "quillmark json --lines over $ARCHIVE_SAVES copies of the $label save against $ARCHIVE_SAVES runs of qmark 1"
    mkdir -p "$folder/saves"
    cp "$save" "$folder/SAVE1.GAM"
    for ((n = 0; n < ARCHIVE_SAVES; ++n)); do cp "$save" "$folder/saves/turn$n.GAM"; done
    cd "$folder"
    : >archive.times
    : >qmark.times
    for ((round = 0; round < ARCHIVE_ROUNDS; ++round)); do
        now_us start; "$QUILLMARK" json --lines -o archive.jsonl saves/*.GAM; now_us end
        echo $((end - start)) >>archive.times
        now_us start; for ((n = 0; n < ARCHIVE_SAVES; ++n)); do "$QMARK" 1 >/dev/null; done; now_us end
        echo $((end - start)) >>qmark.times
    done
    local archive_us qmark_us speedup json_bytes floor_us
    archive_us=$(median <archive.times)
    qmark_us=$(median <qmark.times)
    speedup=$(awk -v q="$qmark_us" -v a="$archive_us" 'BEGIN { printf "%.1f", q / a }')
    json_bytes=$(stat -c %s archive.jsonl)
    : >floor.times
    for ((round = 0; round < ARCHIVE_ROUNDS; ++round)); do
        now_us start; "$FLOOR" SAVE1.GAM floor.out "$json_bytes"; now_us end
        echo $((end - start)) >>floor.times
    done
    floor_us=$(median <floor.times)
    table=()
    row "" "json --lines" "qmark x $ARCHIVE_SAVES" "target" ""
    row "bytes written a save" "$((json_bytes / ARCHIVE_SAVES))" "$(stat -c %s SAVE1.DMP)" "" ""
    if [[ -n $min_speedup ]]; then
        judged_row "median time (us) of $ARCHIVE_ROUNDS rounds" "$archive_us" "$qmark_us" "$speedup" ">=" \
            "$min_speedup" "at least $min_speedup x faster" "$speedup x faster"
    else
        row "median time (us) of $ARCHIVE_ROUNDS rounds" "$archive_us" "$qmark_us" "" "$speedup x faster"
    fi
    row "floor writing the JSON (us)" "$floor_us" "" "" \
        "$(awk -v q="$qmark_us" -v f="$floor_us" 'BEGIN { printf "%.1f", q / f }') x faster than qmark x $ARCHIVE_SAVES"
    if has_tool valgrind; then
        local one ten
        one=$(instructions "$QUILLMARK" json --lines -o one.jsonl saves/turn0.GAM)
        ten=$(instructions "$QUILLMARK" json --lines -o ten.jsonl saves/turn[0-9].GAM)
        row "instructions a save" "$(((ten - one) / 9))" "$(instructions "$QMARK" 1)" "" \
            "json: of one save more; qmark: its whole run"
    else
        not_measured "instructions a save" valgrind
    fi
    echo
    printf '%s\n' "${table[@]}"
    rm -rf saves archive.jsonl floor.out
    cd "$work"
}

if [[ -x $QUILLMARK ]]; then
    # The sample save is judged; the full save is shown, not judged: its JSON Lines are 0.9 MB a
    # save, whose writing alone (the floor's row) takes more than a twentieth of qmark's runs.
    archive_against_qmark sample "$BUILD/sample/SAVE1.GAM" 20
    archive_against_qmark full "$BUILD/full/SAVE1.GAM"
fi

# A campaign of CAMPAIGN_SAVES turns (the sample's maker writes them, each a different game):
# quillmark history against quillmark json --lines over the same saves, and quillmark sqlite's
# records a second, each judged by its target (campaign_of_saves).
CAMPAIGN_SAVES=1000
MAKER=$BUILD/samples/make_sample_saves

# Median wall-clock microseconds of ARCHIVE_ROUNDS runs of a command (words without quoting),
# each after `before` (a command run untimed, or :).
median_round_us() {
    local before=$1 round start end
    shift
    : >round.times
    for ((round = 0; round < ARCHIVE_ROUNDS; ++round)); do
        $before
        now_us start; "$@" >/dev/null; now_us end
        echo $((end - start)) >>round.times
    done
    median <round.times
}

campaign_of_saves() {
    local folder=$work/campaign
    step "A campaign of $CAMPAIGN_SAVES saves: quillmark history against json --lines, and quillmark sqlite"
    "$MAKER" --campaign "$CAMPAIGN_SAVES" "$folder/saves"
    cd "$folder"
    local json_us page_us csv_us lines_us ratio
    json_us=$(median_round_us : "$QUILLMARK" json --lines -o campaign.jsonl saves/TURN*.GAM)
    page_us=$(median_round_us : "$QUILLMARK" history -o campaign.html saves/TURN*.GAM)
    csv_us=$(median_round_us : "$QUILLMARK" history --csv -o campaign.csv saves/TURN*.GAM)
    lines_us=$(median_round_us : "$QUILLMARK" history --json -o history.jsonl saves/TURN*.GAM)
    ratio=$(awk -v p="$page_us" -v j="$json_us" 'BEGIN { printf "%.2f", p / j }')
    table=()
    row "" "history" "json --lines" "target" ""
    row "bytes written" "$(stat -c %s campaign.html)" "$(stat -c %s campaign.jsonl)" "" ""
    judged_row "median time (us) of $ARCHIVE_ROUNDS runs" "$page_us" "$json_us" "$ratio" "<" 2 \
        "under 2 x json --lines" "$ratio x json --lines"
    row "history --csv (us)" "$csv_us" "" "" ""
    row "history --json (us)" "$lines_us" "" "" ""
    # sqlite into a new database each run, single-threaded: its records a second are a core's.
    local sqlite_us records rows per_second name
    sqlite_us=$(median_round_us "rm -f campaign.db" "$QUILLMARK" sqlite -o campaign.db saves/TURN*.GAM)
    records=$(sqlite3 campaign.db "SELECT (SELECT count(*) FROM wizards) + (SELECT count(*) FROM heroes)
        + (SELECT count(*) FROM items) + (SELECT count(*) FROM cities) + (SELECT count(*) FROM units)
        + (SELECT count(*) FROM left_out)")
    # Every table's rows: the saves, the records and the entries of every list.
    rows=0
    for name in $(sqlite3 campaign.db "SELECT name FROM sqlite_master WHERE type = 'table'"); do
        rows=$((rows + $(sqlite3 campaign.db "SELECT count(*) FROM $name")))
    done
    per_second=$(awk -v r="$records" -v t="$sqlite_us" 'BEGIN { printf "%d", r / (t / 1e6) }')
    # The same saves again into the database that holds them: each known by its SHA-256.
    local again_us again_ratio
    again_us=$(median_round_us : "$QUILLMARK" sqlite -o campaign.db saves/TURN*.GAM)
    again_ratio=$(awk -v a="$again_us" -v t="$sqlite_us" 'BEGIN { printf "%.3f", a / t }')
    row "" "sqlite" "" "" ""
    row "records (rows with the lists')" "$records ($rows)" "" "" ""
    judged_row "median time (us) of $ARCHIVE_ROUNDS runs" "$sqlite_us" "" "$per_second" ">=" 10000 \
        "at least 10000 records/s" "$per_second records/s, $(awk -v r="$rows" -v t="$sqlite_us" \
        'BEGIN { printf "%d", r / (t / 1e6) }') rows/s"
    judged_row "the same saves again (us)" "$again_us" "" "$again_ratio" "<=" 0.1 \
        "at most 0.1 x adding them" "$again_ratio x adding them"
    echo
    printf '%s\n' "${table[@]}"
    rm -rf saves campaign.* history.jsonl
    cd "$work"
}

if [[ -x $QUILLMARK && -x $MAKER ]] && has_tool sqlite3; then
    campaign_of_saves
else
    step "A campaign of saves"
    echo "SKIP: quillmark, make_sample_saves or sqlite3 (Debian: sqlite3) is missing"
fi

# archive_in_parallel: quillmark json --lines over PARALLEL_SAVES saves of an archive (make_archive:
# random names, half of them with bytes 0x80-0xFF; from a few cities and units to all), with one
# job and with PARALLEL_JOBS. Judged: the speed-up of PARALLEL_JOBS jobs writing to /dev/null,
# where only the work counts; one job writing a file against the floor reading the same saves
# and writing as many bytes to a file; the instructions of one job per byte; the peak memory of a run over 10,000 files (the
# archive ten times over, as many jobs as processors). Shown beside them: PARALLEL_JOBS jobs
# writing a file, where the writing into the file is done by one thread as the floor's is, and
# the processors and the load of the machine, which the speed-up depends on.
PARALLEL_SAVES=1000
PARALLEL_JOBS=8
PARALLEL_ROUNDS=7
archive_in_parallel() {
    local folder=$work/archive-parallel round start end
    step "quillmark json --lines over $PARALLEL_SAVES saves of an archive: -j 1 and -j $PARALLEL_JOBS"
    "$BUILD/bench/make_archive" "$folder/saves" "$PARALLEL_SAVES"
    cd "$folder"
    local saves=(saves/*.GAM)
    "$QUILLMARK" json --lines -j 1 -o one.jsonl "${saves[@]}"
    "$QUILLMARK" json --lines -j "$PARALLEL_JOBS" -o many.jsonl "${saves[@]}"
    if ! cmp -s one.jsonl many.jsonl; then
        echo "FAIL: -j 1 and -j $PARALLEL_JOBS write different bytes"
        missed=1
    fi
    local bytes
    bytes=$(stat -c %s one.jsonl)
    echo "$(nproc) processors available, load average $(cut -d' ' -f1-3 /proc/loadavg) before the runs"
    : >one_null.times; : >many_null.times; : >one_file.times; : >many_file.times; : >floor_file.times
    for ((round = 0; round < PARALLEL_ROUNDS; ++round)); do
        now_us start; "$QUILLMARK" json --lines -j 1 "${saves[@]}" >/dev/null; now_us end
        echo $((end - start)) >>one_null.times
        now_us start; "$QUILLMARK" json --lines -j "$PARALLEL_JOBS" "${saves[@]}" >/dev/null; now_us end
        echo $((end - start)) >>many_null.times
        rm -f out.jsonl; now_us start; "$QUILLMARK" json --lines -j 1 -o out.jsonl "${saves[@]}"; now_us end
        echo $((end - start)) >>one_file.times
        rm -f out.jsonl; now_us start; "$QUILLMARK" json --lines -j "$PARALLEL_JOBS" -o out.jsonl "${saves[@]}"; now_us end
        echo $((end - start)) >>many_file.times
        rm -f floor.out; now_us start; "$FLOOR" "${saves[@]}" floor.out "$bytes"; now_us end
        echo $((end - start)) >>floor_file.times
    done
    local one_null many_null one_file many_file floor_file
    one_null=$(median <one_null.times); many_null=$(median <many_null.times)
    one_file=$(median <one_file.times); many_file=$(median <many_file.times); floor_file=$(median <floor_file.times)
    table=()
    row "" "-j 1" "-j $PARALLEL_JOBS" "target" ""
    row "bytes written a save" "$((bytes / PARALLEL_SAVES))" "" "" ""
    local speedup ratio
    speedup=$(awk -v o="$one_null" -v m="$many_null" 'BEGIN { printf "%.1f", o / m }')
    judged_row "to /dev/null: median time (us)" "$one_null" "$many_null" "$speedup" ">=" 5 \
        "at least 5 x faster" "$speedup x faster, $PARALLEL_ROUNDS rounds"
    ratio=$(awk -v o="$one_file" -v f="$floor_file" 'BEGIN { printf "%.2f", o / f }')
    judged_row "to a file: median time (us)" "$one_file" "$many_file" "$ratio" "<=" 1.5 \
        "-j 1 at most 1.5 x floor" "-j 1 $ratio x, -j $PARALLEL_JOBS $(awk -v m="$many_file" -v f="$floor_file" 'BEGIN { printf "%.2f", m / f }') x the floor's $floor_file us"
    if has_tool valgrind; then
        # A tenth of the archive is enough for the figure per byte.
        local tenth=("${saves[@]:0:$((PARALLEL_SAVES / 10))}") ir tenth_bytes per_byte
        "$QUILLMARK" json --lines -j 1 -o tenth.jsonl "${tenth[@]}"
        tenth_bytes=$(stat -c %s tenth.jsonl)
        ir=$(instructions "$QUILLMARK" json --lines -j 1 -o tenth.jsonl "${tenth[@]}")
        per_byte=$(awk -v i="$ir" -v b="$tenth_bytes" 'BEGIN { printf "%.2f", i / b }')
        judged_row "instructions per output byte" "$per_byte" "" "$per_byte" "<=" 4 "at most 4" \
            "${#tenth[@]} saves, $ir in all"
    else
        not_measured "instructions per output byte" valgrind
    fi
    if has_tool /usr/bin/time; then
        local ten_times=() n kib_many kib_one
        for ((n = 0; n < 10; ++n)); do ten_times+=("${saves[@]}"); done
        kib_one=$(/usr/bin/time -f %M "$QUILLMARK" json --lines -j 1 "${ten_times[@]}" 2>&1 >/dev/null)
        kib_many=$(/usr/bin/time -f %M "$QUILLMARK" json --lines "${ten_times[@]}" 2>&1 >/dev/null)
        judged_row "10,000 files: peak memory (KiB)" "$kib_one" "$kib_many ($(nproc) jobs)" "$kib_many" "<" 65536 \
            "under 64 MiB"
    else
        not_measured "10,000 files: peak memory (KiB)" /usr/bin/time
    fi
    echo
    printf '%s\n' "${table[@]}"
    rm -rf saves ./*.jsonl floor.out
    cd "$work"
}

# jobs_curve COUNT ROUNDS: quillmark json --lines over COUNT files of an archive (make_archive's
# 1,000 saves, given as many times over as COUNT needs) with each number of jobs in JOB_COUNTS
# and with the default, to /dev/null, in interleaved rounds (every command once a round, so that
# a change in the machine's load falls on all alike); then -j 1, -j 8 and the default writing a
# file, against the floor reading the same files and writing as many bytes to a file. Judged:
# -j 8 at least 4 x -j 1 to /dev/null; the default at least as fast as -j 1 and within 10 % of
# the best; -j 1 to a file at most 1.5 x the floor; -j 8 to a file not slower than -j 1. Shown:
# the context switches of one run with -j 1 and the default, and the load before and after.
JOB_COUNTS=(1 2 4 8 12 "$(nproc)")
jobs_curve() {
    local count=$1 rounds=$2 folder=$work/jobs-curve round start end n jobs
    step "quillmark json --lines over $count files: the jobs' curve, to /dev/null and to a file"
    [[ -d $folder/saves ]] || "$BUILD/bench/make_archive" "$folder/saves" 1000
    cd "$folder"
    local archive=(saves/*.GAM) files=()
    while ((${#files[@]} < count)); do files+=("${archive[@]}"); done
    files=("${files[@]:0:$count}")
    "$QUILLMARK" json --lines -j 1 -o one.jsonl "${files[@]}"
    for jobs in 8 default; do
        if [[ $jobs == default ]]; then "$QUILLMARK" json --lines -o many.jsonl "${files[@]}"
        else "$QUILLMARK" json --lines -j "$jobs" -o many.jsonl "${files[@]}"; fi
        if ! cmp -s one.jsonl many.jsonl; then echo "FAIL: -j 1 and -j $jobs write different bytes"; missed=1; fi
    done
    local bytes
    bytes=$(stat -c %s one.jsonl)
    rm -f many.jsonl
    echo "$(nproc) processors available, load average $(cut -d' ' -f1-3 /proc/loadavg) before the runs"
    local kinds=("${JOB_COUNTS[@]/#/null-}" null-default file-1 file-8 file-default floor)
    for n in "${kinds[@]}"; do : >"$n.times"; done
    for ((round = 0; round < rounds; ++round)); do
        for n in "${kinds[@]}"; do
            local how=${n%%-*} jobs=${n#*-} option=()
            [[ $jobs != default && $how != floor ]] && option=(-j "$jobs")
            rm -f out.file
            # Each run into a file starts with nothing of the last one's left to write back to the
            # disk: over 10,000 files (10 GB) that writing-back, not the run, set the times.
            [[ $how == null ]] || sync
            case $how in
                null) now_us start; "$QUILLMARK" json --lines "${option[@]}" "${files[@]}" >/dev/null; now_us end ;;
                file) now_us start; "$QUILLMARK" json --lines "${option[@]}" -o out.file "${files[@]}"; now_us end ;;
                floor) now_us start; "$FLOOR" "${files[@]}" out.file "$bytes"; now_us end ;;
            esac
            echo $((end - start)) >>"$n.times"
        done
    done
    local -A median_us=()
    for n in "${kinds[@]}"; do median_us[$n]=$(median <"$n.times"); done
    table=()
    row "" "median (us)" "x -j 1" "target" ""
    local best=${median_us[null-1]} best_jobs=1
    for jobs in "${JOB_COUNTS[@]}"; do
        local us=${median_us[null-$jobs]}
        ((us < best)) && { best=$us; best_jobs=$jobs; }
        local speedup
        speedup=$(awk -v o="${median_us[null-1]}" -v m="$us" 'BEGIN { printf "%.2f", o / m }')
        if [[ $jobs == 8 ]]; then
            judged_row "to /dev/null, -j $jobs" "$us" "$speedup" "$speedup" ">=" 4 "at least 4 x -j 1"
        else
            row "to /dev/null, -j $jobs" "$us" "$speedup" "" ""
        fi
    done
    local default_us=${median_us[null-default]} default_speed best_ratio
    default_speed=$(awk -v o="${median_us[null-1]}" -v m="$default_us" 'BEGIN { printf "%.2f", o / m }')
    best_ratio=$(awk -v d="$default_us" -v b="$best" 'BEGIN { printf "%.2f", d / b }')
    judged_row "to /dev/null, the default" "$default_us" "$default_speed" "$default_speed" ">=" 1 \
        "at least -j 1's speed"
    judged_row "the default against the best" "$default_us" "$best" "$best_ratio" "<=" 1.1 \
        "within 10 % of the best" "the best: -j $best_jobs"
    local floor_us=${median_us[floor]} one_ratio eight_ratio default_ratio
    one_ratio=$(awk -v o="${median_us[file-1]}" -v f="$floor_us" 'BEGIN { printf "%.2f", o / f }')
    eight_ratio=$(awk -v e="${median_us[file-8]}" -v o="${median_us[file-1]}" 'BEGIN { printf "%.2f", e / o }')
    default_ratio=$(awk -v d="${median_us[file-default]}" -v f="$floor_us" 'BEGIN { printf "%.2f", d / f }')
    row "the floor writing a file" "$floor_us" "" "" "$((bytes / 1000000)) MB"
    judged_row "to a file, -j 1" "${median_us[file-1]}" "$one_ratio x floor" "$one_ratio" "<=" 1.5 \
        "at most 1.5 x the floor"
    judged_row "to a file, -j 8" "${median_us[file-8]}" "$eight_ratio x -j 1" "$eight_ratio" "<=" 1 \
        "not slower than -j 1"
    row "to a file, the default" "${median_us[file-default]}" "$default_ratio x floor" "" ""
    if has_tool /usr/bin/time; then
        local one_switches default_switches
        one_switches=$(/usr/bin/time -f '%c+%w' "$QUILLMARK" json --lines -j 1 "${files[@]}" 2>&1 >/dev/null)
        default_switches=$(/usr/bin/time -f '%c+%w' "$QUILLMARK" json --lines "${files[@]}" 2>&1 >/dev/null)
        row "context switches (invol.+vol.)" "$one_switches" "$default_switches" "" "-j 1, the default"
    fi
    echo
    printf '%s\n' "${table[@]}"
    echo "load average $(cut -d' ' -f1-3 /proc/loadavg) after the runs"
    rm -f ./*.jsonl ./*.times out.file
    cd "$work"
}

# history_of_many COUNT: quillmark history's page of COUNT generated saves (make_archive's, given
# as many times over as COUNT needs, in the command line's order): its peak memory, its size, and
# how long it takes to open in headless Chromium (bench/open-page.py: to the end of the load
# event, the charts drawn, the median of 3). Judged at 10,000 saves: memory under 64 MiB, the page
# under 20 MB and open in under 3 s.
history_of_many() {
    local count=$1 folder=$work/jobs-curve
    step "quillmark history of $count generated saves: memory, size, and the page opened in Chromium"
    [[ -d $folder/saves ]] || "$BUILD/bench/make_archive" "$folder/saves" 1000
    cd "$folder"
    local archive=(saves/*.GAM) files=()
    while ((${#files[@]} < count)); do files+=("${archive[@]}"); done
    files=("${files[@]:0:$count}")
    local kib="" start end
    now_us start
    if has_tool /usr/bin/time; then
        kib=$(/usr/bin/time -f %M "$QUILLMARK" history --as-given -o history.html "${files[@]}" 2>&1 >/dev/null)
    else
        "$QUILLMARK" history --as-given -o history.html "${files[@]}"
    fi
    now_us end
    local page_bytes
    page_bytes=$(stat -c %s history.html)
    table=()
    row "" "figure" "" "target" ""
    row "the run (us, once)" "$((end - start))" "" "" ""
    if [[ -n $kib ]]; then
        judged_row "peak memory (KiB)" "$kib" "" "$kib" "<" 65536 "under 64 MiB"
    else
        not_measured "peak memory (KiB)" /usr/bin/time
    fi
    judged_row "the page (bytes)" "$page_bytes" "" "$page_bytes" "<" 20000000 "under 20 MB"
    local opened
    if has_tool chromium && has_tool chromedriver && opened=$(python3 "$ROOT/bench/open-page.py" history.html 3); then
        judged_row "opened in Chromium (ms)" "${opened% *}" "" "${opened% *}" "<" 3000 "under 3 s" \
            "first frame after it: ${opened#* } ms"
    else
        not_measured "opened in Chromium (ms)" "chromium or chromedriver"
    fi
    echo
    printf '%s\n' "${table[@]}"
    rm -f history.html
    cd "$work"
}

# Names that are not plain ASCII against plain ones, in JSON; the program judges the ratio.
step "Benchmark program: saved names of bytes 0x80-0xFF in JSON against plain ASCII names"
"$BUILD/bench/json_benchmarks" "$@" || missed=1

if [[ -x $QUILLMARK ]]; then
    archive_in_parallel
    jobs_curve 1000 11
    jobs_curve 10000 3
    history_of_many 1000
    history_of_many 10000
    rm -rf "$work/jobs-curve"
fi

echo
if ((missed)); then echo "Some targets were missed."; else echo "Every target was met."; fi
exit "$missed"
