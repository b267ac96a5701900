#!/usr/bin/env bash
# Builds qmark for other machines and checks that it behaves there exactly as on this one: s390x
# (big-endian, 64-bit), i686 (32-bit) and aarch64, cross-compiled with Debian's g++ cross compilers
# and run under qemu-user, and x86-64 with clang and libc++ in place of libstdc++. For each: the
# project's own sources build without a warning, the unit and end-to-end tests pass, the saved
# games the build writes are the native build's, and every run in the table below leaves the same
# report, console text and exit status as the native build's qmark, byte for byte.
#
# Usage: cross-check.sh [PRESET...]   (all of s390x, i686, aarch64 and libcxx by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/packages.sh
source .ci/quillmark-runs.sh

NATIVE_BUILD=build/test
ALL_PRESETS=(s390x i686 aarch64 libcxx)
# One run of qmark under qemu; far more than it needs.
RUN_LIMIT_SECONDS=120
TOOL_PACKAGES=(g++-s390x-linux-gnu g++-i686-linux-gnu g++-aarch64-linux-gnu qemu-user
               clang libc++-dev libc++abi-dev googletest)

fail() {
    printf 'cross-check: FAILED: %s\n' "$*" >&2
    exit 1
}

build_native() {
    [ -f "$NATIVE_BUILD/CMakeCache.txt" ] || cmake --preset test
    cmake --build "$NATIVE_BUILD" --target qmark quillmark sample_saves seed_corpus
}

# The runs compared, one a line: name, program, the saved games copied to SAVE1.GAM, SAVE2.GAM
# and so on (a comma between two; - for none), standard input, and the program's arguments (- for
# none). Standard input is bytes typed (a
# printf format), SAVE1.GAM for the saved game itself, or - to close it. The saved games are the
# native build's. Each file of the fuzzer's seed corpus also gets the runs of SEED_RUNS.
# quillmark's runs are those of .ci/quillmark-runs.sh, which the Windows check makes as well.
RUNS=$(cat <<'EOF'
sample             qmark     sample/SAVE1.GAM  -          1
full               qmark     full/SAVE1.GAM    -          1
second-ignored     qmark     sample/SAVE1.GAM  -          1 9
spaced-argument    qmark     sample/SAVE1.GAM  -          ' 1'
prompt             qmark     sample/SAVE1.GAM  'x\n:\033[A1' -
prompt-high        qmark     sample/SAVE1.GAM  '\351\267\377\2001' -
prompt-zero        qmark     sample/SAVE1.GAM  '0'        -
prompt-ends        qmark     sample/SAVE1.GAM  'q'        -
stdin-closed       qmark     sample/SAVE1.GAM  -          -
no-save            qmark     -                 -          2
usage-zero         qmark     -                 -          0
usage-ten          qmark     -                 -          10
usage-2p32         qmark     -                 -          4294967297
usage-2p64         qmark     -                 -          18446744073709551617
usage-negative     qmark     -                 -          -4294967295
usage-letters      qmark     -                 -          abc
usage-high         qmark     -                 -          $'\3511'
EOF
)
RUNS+=$'\n'$QUILLMARK_RUNS
SEED_RUNS="qmark     1"$'\n'$QUILLMARK_SEED_RUNS

all_runs() {
    printf '%s\n' "$RUNS"
    local seed program arguments
    for seed in "$NATIVE_BUILD"/fuzz/seed_corpus/*; do
        while read -r program arguments; do
            printf '%s-%s-seed-%s %s seed:%s,full/SAVE1.GAM - %s\n' \
                "$program" "${arguments%% *}" "${seed##*/}" "$program" "${seed##*/}" "$arguments"
        done <<<"$SEED_RUNS"
    done
}

# run_one BUILD OUT_FOLDER EMULATOR: runs one table line, read from LINE, with BUILD's programs
# (under EMULATOR when it is not empty) in OUT_FOLDER, keeping the console text, standard error
# and exit status beside the files the run left there.
run_one() {
    local build=$1 folder=$2 emulator=$3
    local program save input
    local -a words command
    eval "words=($LINE)"
    program=${words[1]} save=${words[2]} input=${words[3]}
    words=("${words[@]:4}")
    [ "${words[*]}" = - ] && words=()
    case $program in
        qmark) program=$build/src/app/qmark ;;
        quillmark) program=$build/src/cli/quillmark ;;
    esac
    command=(${emulator:+"$emulator"} "$program" "${words[@]}")
    mkdir -p "$folder"
    copy_run_saves "$folder" "$save"
    local status=0
    # shellcheck disable=SC2059 # the table's input is a printf format
    case $input in
        -) (cd "$folder" && timeout "$RUN_LIMIT_SECONDS" "${command[@]}" <&- >console.txt 2>stderr.txt) || status=$? ;;
        SAVE1.GAM) (cd "$folder" && timeout "$RUN_LIMIT_SECONDS" "${command[@]}" <SAVE1.GAM >console.txt 2>stderr.txt) || status=$? ;;
        *) (cd "$folder" && printf "$input" | timeout "$RUN_LIMIT_SECONDS" "${command[@]}" >console.txt 2>stderr.txt) || status=$? ;;
    esac
    echo "$status" >"$folder/status.txt"
}

# run_all BUILD OUT_FOLDER EMULATOR: every run, each in a folder of its own.
run_all() {
    while IFS= read -r LINE; do
        run_one "$1" "$2/${LINE%% *}" "$3"
    done < <(all_runs)
}

# The qemu program a build's programs run under, or nothing for a build for this machine.
emulator_of() {
    sed -n 's/^QMARK_QEMU:FILEPATH=//p' "build/$1/CMakeCache.txt"
}

# Warnings of g++'s flow analysis, which come and go with what the optimizer inlines and say as
# much about this machine as about the target: shown, but not counted.
FLOW_WARNINGS='\[-W(stringop-overflow|stringop-overread|restrict|array-bounds|maybe-uninitialized)[]=]'

# Builds a preset with its output in a log, and fails on a warning in the project's own sources:
# a conversion or a comparison that warns only on another machine is a fault there.
build_preset() {
    local preset=$1 log=$WORK/$1-build.log warnings
    if ! { cmake --preset "$preset" && cmake --build --preset "$preset"; } >"$log" 2>&1; then
        cat "$log"
        fail "$preset: the build failed"
    fi
    warnings=$(grep -E "^$PWD/(src|tests|fuzz)/[^:]*:[0-9]+:[0-9]+: warning:" "$log" || true)
    [ -z "$warnings" ] && return
    echo "$warnings"
    grep -qvE "$FLOW_WARNINGS" <<<"$warnings" && fail "$preset: the project's sources build with warnings"
    echo "cross-check: $preset: only flow-analysis warnings, not counted"
}

# The saved games a build writes with its own builder are the native build's, byte for byte.
compare_saves() {
    local preset=$1
    cmp "build/$preset/sample/SAVE1.GAM" "$NATIVE_BUILD/sample/SAVE1.GAM" ||
        fail "$preset: the sample saved game it writes differs"
    cmp "build/$preset/full/SAVE1.GAM" "$NATIVE_BUILD/full/SAVE1.GAM" ||
        fail "$preset: the full saved game it writes differs"
    diff -r "build/$preset/fuzz/seed_corpus" "$NATIVE_BUILD/fuzz/seed_corpus" ||
        fail "$preset: the seed corpus it writes differs"
}

# A command built only where its libraries are found for the system built for, and the module it
# lives in: a build for another processor finds none of them.
OPTIONAL_COMMANDS=(sqlite:store serve:serve)

# The native build's runs as a build should match them: without the help lines of the commands
# that build left out.
expected_runs() {
    local preset=$1 expected=$WORK/native entry
    for entry in "${OPTIONAL_COMMANDS[@]}"; do
        [ -d "build/$preset/src/${entry#*:}" ] && continue
        if [ "$expected" = "$WORK/native" ]; then
            expected=$WORK/expected-$preset
            cp -r "$WORK/native" "$expected"
        fi
        sed -i "/^  ${entry%%:*}  /d" "$expected/help/console.txt"
    done
    echo "$expected"
}

compare_runs() {
    local preset=$1
    local differing first expected
    run_all "$PWD/build/$preset" "$WORK/$preset" "$(emulator_of "$preset")"
    expected=$(expected_runs "$preset")
    if differing=$(diff -rq "$expected" "$WORK/$preset"); then
        echo "cross-check: $preset: $(all_runs | wc -l) runs of qmark and quillmark identical to the native build's"
        return
    fi
    echo "$differing"
    # The start of the first file that differs: lines of the native build's, then of this one's.
    first=$(sed -n 's/^Files \(.*\) and .* differ$/\1/p' <<<"$differing" | head -n 1)
    [ -n "$first" ] && { diff "$first" "$WORK/$preset/${first#"$expected/"}" | head -n 40 || true; }
    fail "$preset: the runs differ from the native build's"
}

seconds_since() { echo $(($(date +%s) - $1)); }

PRESETS=("$@")
[ ${#PRESETS[@]} -eq 0 ] && PRESETS=("${ALL_PRESETS[@]}")

install_missing_packages cross-check "${TOOL_PACKAGES[@]}"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

build_native
run_all "$PWD/$NATIVE_BUILD" "$WORK/native" ""

TIMES=()
for preset in "${PRESETS[@]}"; do
    echo "cross-check: $preset"
    start=$(date +%s)
    build_preset "$preset"
    built=$(seconds_since "$start")
    ctest --preset "$preset"
    tested=$(seconds_since "$start")
    compare_saves "$preset"
    compare_runs "$preset"
    TIMES+=("$preset: $(seconds_since "$start") s (build $built s, tests $((tested - built)) s, comparison $(($(seconds_since "$start") - tested)) s)")
done

echo "cross-check: passed on ${PRESETS[*]}: the tests pass, and qmark and quillmark run byte for byte as on this machine"
printf 'cross-check: %s\n' "${TIMES[@]}"
