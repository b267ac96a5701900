#!/usr/bin/env bash
# Builds qmark.exe and quillmark.exe with MinGW-w64, runs their unit tests and the tests of what
# only Windows has under wine, packages them in the Windows .zip, and checks that the programs of
# that .zip run exactly as the Linux build does: qmark.exe dumps the sample saved games to the
# same report bytes and console text, and every run of quillmark.exe in .ci/quillmark-runs.sh,
# on the sample saves and on each saved game of the fuzzer's seed corpus, writes the same bytes
# to standard output and to its files and ends with the same exit status. Standard error is the
# same too, but for the system's own words for an error ("No such file or directory"), which are
# Windows's there: the line must name the same file.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/packages.sh
source .ci/quillmark-runs.sh

NATIVE_BUILD=build/test
WINDOWS_BUILD=build/windows
# One run of qmark.exe, wine's start included; far more than it needs.
RUN_LIMIT_SECONDS=300
# The commands the Windows build does not have (no SQLite, Nettle or Boost is packaged for it):
# left out of the Linux build's list of commands in its help before the two are compared.
LEFT_OUT_COMMANDS=(sqlite serve)
TOOL_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 googletest groff-base rapidjson-dev libcli11-dev)

fail() {
  printf 'windows-check: FAILED: %s\n' "$*" >&2
  exit 1
}

# A wine of its own in a fresh prefix, quiet, without the .NET and HTML engines it would offer
# to download. Its server stays up for the whole check, and the first start, which takes several
# seconds, happens here with no pipe to hold open: the services it leaves running would keep a
# build step's or a test's output pipe from closing.
start_wine() {
  WINEPREFIX=$(mktemp -d)
  export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineserver -p
  wine wineboot </dev/null >/dev/null 2>&1 || fail "wine does not start"
}

stop_wine() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
  [ -n "${WORK:-}" ] && rm -rf "$WORK"
  return 0
}

build_native() {
  [ -f "$NATIVE_BUILD/CMakeCache.txt" ] || cmake --preset test
  cmake --build "$NATIVE_BUILD" --target qmark quillmark sample_saves seed_corpus
}

# Configures, builds, runs the unit tests and makes the .zip, then unpacks it.
build_windows() {
  cmake --workflow --preset windows
  local version archive
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$WINDOWS_BUILD/CMakeCache.txt")
  archive=$PWD/$WINDOWS_BUILD/quillmark-$version-win64.zip
  [ -f "$archive" ] || fail "no Windows .zip $archive"
  mkdir "$WORK/zip"
  (cd "$WORK/zip" && cmake -E tar xf "$archive")
  local folder=$WORK/zip/quillmark-$version-win64 file
  for file in qmark.exe quillmark.exe README.md CHANGELOG.md LICENSE.txt qmark.txt quillmark.txt; do
    [ -f "$folder/$file" ] || fail "$archive holds no quillmark-$version-win64/$file"
  done
  # One self-contained program each: nothing else to run them needs to be beside them.
  local others
  others=$(cd "$folder" && ls | grep -viE '^(qmark|quillmark)\.(exe|txt)$|^(README|CHANGELOG)\.md$|^LICENSE\.txt$' || true)
  [ -z "$others" ] || fail "$archive holds more than the programs and their texts: $others"
  WINDOWS_QMARK=$folder/qmark.exe
  WINDOWS_QUILLMARK=$folder/quillmark.exe
}

# run_dump KIND GAME_FILE FOLDER COMMAND...: dumps game 1 from a copy of GAME_FILE in FOLDER,
# keeping the console text and the exit status there.
run_dump() {
  local kind=$1 game=$2 folder=$3
  shift 3
  mkdir -p "$folder"
  cp "$game" "$folder/SAVE1.GAM"
  local status=0
  (cd "$folder" && timeout "$RUN_LIMIT_SECONDS" "$@" 1 </dev/null >console.txt 2>stderr.txt) || status=$?
  echo "$status" >"$folder/status.txt"
  [ -s "$folder/stderr.txt" ] && { echo "windows-check: $kind qmark wrote to standard error:"; cat "$folder/stderr.txt"; }
  [ -f "$folder/SAVE1.DMP" ] || fail "the $kind build wrote no report for $game (exit status $status)"
}

compare_dumps() {
  local name=$1 game=$2
  local linux_dir=$WORK/$name/linux windows_dir=$WORK/$name/windows
  run_dump Linux "$game" "$linux_dir" "$PWD/$NATIVE_BUILD/src/app/qmark"
  run_dump Windows "$game" "$windows_dir" wine "$WINDOWS_QMARK"

  cmp "$linux_dir/status.txt" "$windows_dir/status.txt" >/dev/null ||
    fail "$name: exit status $(cat "$linux_dir/status.txt") on Linux, $(cat "$windows_dir/status.txt") on Windows"
  cmp "$linux_dir/SAVE1.DMP" "$windows_dir/SAVE1.DMP" ||
    fail "$name: the Windows report SAVE1.DMP differs from the Linux one"

  # The Windows console ends its lines with CR LF; with those turned into LF the text is Linux's.
  perl -pe 's/\r\n/\n/g' "$windows_dir/console.txt" >"$windows_dir/console-lf.txt"
  if ! cmp -s "$linux_dir/console.txt" "$windows_dir/console-lf.txt"; then
    diff <(cat -A "$linux_dir/console.txt") <(cat -A "$windows_dir/console-lf.txt") || true
    fail "$name: the Windows console text differs from the Linux one"
  fi
  perl -ne 'exit 1 if /(?<!\r)\n/' "$windows_dir/console.txt" ||
    fail "$name: the Windows console text has a line feed without its carriage return"
  echo "windows-check: $name: report ($(wc -c <"$windows_dir/SAVE1.DMP") bytes) and console text identical"
}

# Every run of quillmark.exe from the table, in a folder of its own as on Linux; one line of the
# table in LINE. The table's columns are read as .ci/cross-check.sh reads them.
run_quillmark() {
  local folder=$1 save input
  shift
  local -a words
  eval "words=($LINE)"
  save=${words[2]} input=${words[3]}
  words=("${words[@]:4}")
  [ "${words[*]}" = - ] && words=()
  mkdir -p "$folder"
  copy_run_saves "$folder" "$save"
  local status=0
  case $input in
    -) (cd "$folder" && timeout "$RUN_LIMIT_SECONDS" "$@" "${words[@]}" <&- >console.txt 2>stderr.txt) || status=$? ;;
    SAVE1.GAM) (cd "$folder" && timeout "$RUN_LIMIT_SECONDS" "$@" "${words[@]}" <SAVE1.GAM >console.txt 2>stderr.txt) || status=$? ;;
    *) fail "$LINE: quillmark's runs take a saved game or nothing as standard input" ;;
  esac
  echo "$status" >"$folder/status.txt"
}

all_quillmark_runs() {
  printf '%s\n' "$QUILLMARK_RUNS"
  local seed program arguments
  for seed in "$NATIVE_BUILD"/fuzz/seed_corpus/*; do
    while read -r program arguments; do
      printf '%s-%s-seed-%s %s seed:%s,full/SAVE1.GAM - %s\n' \
        "$program" "${arguments%% *}" "${seed##*/}" "$program" "${seed##*/}" "$arguments"
    done <<<"$QUILLMARK_SEED_RUNS"
  done
}

# Standard error line by line: the same, or the same file named with the system's own words
# for what went wrong ("quillmark: NOFILE: " and then Linux's or Windows's text).
same_messages() {
  local linux_line windows_line
  [ "$(wc -l <"$1")" = "$(wc -l <"$2")" ] || return 1
  while IFS= read -r linux_line <&3 && IFS= read -r windows_line <&4; do
    [ "$linux_line" = "$windows_line" ] && continue
    [[ $linux_line == 'quillmark: '*': '* ]] || return 1
    [ "${linux_line%: *}" = "${windows_line%: *}" ] || return 1
  done 3<"$1" 4<"$2"
}

compare_quillmark_runs() {
  local linux=$WORK/quillmark/linux windows=$WORK/quillmark/windows name count=0 differing
  while IFS= read -r LINE; do
    name=${LINE%% *}
    run_quillmark "$linux/$name" "$PWD/$NATIVE_BUILD/src/cli/quillmark"
    run_quillmark "$windows/$name" wine "$WINDOWS_QUILLMARK"
    count=$((count + 1))
  done < <(all_quillmark_runs)
  local command
  for command in "${LEFT_OUT_COMMANDS[@]}"; do
    sed -i "/^  $command  /d" "$linux/help/console.txt"
  done
  if ! differing=$(diff -rq --exclude=stderr.txt "$linux" "$windows"); then
    echo "$differing"
    first=$(sed -n 's/^Files \(.*\) and .* differ$/\1/p' <<<"$differing" | head -n 1)
    [ -n "$first" ] && { cmp "$first" "$windows/${first#"$linux/"}" || true; }
    fail "quillmark.exe's runs differ from the Linux build's"
  fi
  for name in "$linux"/*; do
    name=${name##*/}
    if ! same_messages "$linux/$name/stderr.txt" "$windows/$name/stderr.txt"; then
      diff "$linux/$name/stderr.txt" "$windows/$name/stderr.txt" || true
      fail "$name: quillmark.exe's messages differ from the Linux build's"
    fi
  done
  echo "windows-check: $count runs of quillmark.exe: output, files and exit status identical to the Linux build's"
}

# quillmark.exe on a console: wine gives a program on a terminal a console of its own, which
# takes bytes in its code page (437, as most Windows consoles) and characters as they are. A
# name in Cyrillic, on standard output and in a message, must come out as the characters it is.
compare_console() {
  local folder=$WORK/console name=Сохранение.GAM missing=нет.GAM shown
  mkdir -p "$folder"
  cp "$NATIVE_BUILD/sample/SAVE1.GAM" "$folder/$name"
  shown=$(cd "$folder" && LANG=C.UTF-8 timeout "$RUN_LIMIT_SECONDS" \
    script -qec "wine '$WINDOWS_QUILLMARK' json $name $missing" /dev/null </dev/null | tr -d '\r') || true
  grep -qF "\"file\": \"$name\"" <<<"$shown" ||
    { head -n 5 <<<"$shown"; fail "the console does not show the name $name that quillmark.exe wrote"; }
  grep -qF "quillmark: $missing: " <<<"$shown" ||
    { tail -n 3 <<<"$shown"; fail "the console does not show the name $missing in quillmark.exe's message"; }
  echo "windows-check: names in Cyrillic shown as they are on a console, in the output and in a message"
}

install_missing_packages windows-check "${TOOL_PACKAGES[@]}"
WORK=$(mktemp -d)
trap stop_wine EXIT
start_wine

build_native
build_windows

compare_dumps sample "$NATIVE_BUILD/sample/SAVE1.GAM"
compare_dumps full "$NATIVE_BUILD/full/SAVE1.GAM"
compare_quillmark_runs
compare_console

echo "windows-check: passed: the Windows unit tests pass under wine, the packaged qmark.exe dumps the sample and full saved games exactly as the Linux build does, and quillmark.exe writes what the Linux build writes"
