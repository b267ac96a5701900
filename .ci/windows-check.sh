#!/usr/bin/env bash
# Builds qmark.exe and quillmark.exe with MinGW-w64, runs their unit tests and the tests of what
# only Windows has under wine, packages them in the Windows .zip, and checks that the programs of
# that .zip run exactly as the Linux build does: qmark.exe dumps the sample saved games to the
# same report bytes and console text, and every run of quillmark.exe in .ci/quillmark-runs.sh,
# on the sample saves and on each saved game of the fuzzer's seed corpus, writes the same bytes
# to standard output and to its files and ends with the same exit status. Standard error is the
# same too, but for the system's own words for an error ("No such file or directory"), which are
# Windows's there: the line must name the same file. quillmark sqlite's databases are compared byte
# for byte among those files; quillmark serve.exe answers a fixed list of requests on a loopback
# port with the bytes of the Linux build's answers (.ci/serve-answers.py). SQLite and Nettle for
# Windows are built first from Debian's sources (.ci/windows-libraries.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/packages.sh
source .ci/quillmark-runs.sh

NATIVE_BUILD=build/test
WINDOWS_BUILD=build/windows
# One run of qmark.exe, wine's start included; far more than it needs.
RUN_LIMIT_SECONDS=300
TOOL_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 googletest groff-base rapidjson-dev libcli11-dev
               libboost-dev python3)
# quillmark sqlite's and serve's runs, beside those of .ci/quillmark-runs.sh, which the builds for
# other processors share and which have no SQLite there; and sqlite's run on each file of the
# seed corpus.
STORE_RUNS=$(cat <<'EOF'
sqlite-saves       quillmark sample/SAVE1.GAM,sample/SAVE2.GAM,full/SAVE1.GAM - sqlite -o OUT.DB SAVE1.GAM SAVE2.GAM SAVE3.GAM
sqlite-jobs        quillmark sample/SAVE1.GAM,sample/SAVE2.GAM,full/SAVE1.GAM - sqlite -j 3 -o OUT.DB SAVE3.GAM SAVE1.GAM SAVE2.GAM SAVE1.GAM
sqlite-stdin       quillmark full/SAVE1.GAM    SAVE1.GAM  sqlite -o OUT.DB -
sqlite-missing     quillmark sample/SAVE1.GAM  -          sqlite -o OUT.DB SAVE1.GAM NOFILE
sqlite-dash        quillmark sample/SAVE1.GAM  -          sqlite -o - SAVE1.GAM
sqlite-is-input    quillmark sample/SAVE1.GAM  -          sqlite -o SAVE1.GAM SAVE1.GAM
sqlite-help        quillmark -                 -          sqlite --help
serve-help         quillmark -                 -          serve --help
serve-no-folder    quillmark -                 -          serve NOFOLDER
serve-a-file       quillmark sample/SAVE1.GAM  -          serve SAVE1.GAM
serve-bad-address  quillmark -                 -          serve --listen nonsense .
EOF
)
STORE_SEED_RUNS="quillmark sqlite -o OUT.DB SAVE1.GAM SAVE2.GAM"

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

# Builds SQLite and Nettle for Windows (kept when built before), configures, builds, runs the unit
# tests and makes the .zip, then unpacks it.
build_windows() {
  bash .ci/windows-libraries.sh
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
  windows_file_times "$folder"
  local status=0
  case $input in
    -) (cd "$folder" && timeout "$RUN_LIMIT_SECONDS" "$@" "${words[@]}" <&- >console.txt 2>stderr.txt) || status=$? ;;
    SAVE1.GAM) (cd "$folder" && timeout "$RUN_LIMIT_SECONDS" "$@" "${words[@]}" <SAVE1.GAM >console.txt 2>stderr.txt) || status=$? ;;
    *) fail "$LINE: quillmark's runs take a saved game or nothing as standard input" ;;
  esac
  echo "$status" >"$folder/status.txt"
}

# A file's time on Windows is a count of 100 ns steps, and quillmark sqlite keeps the saves'
# times: the Linux build's copies of the saves are given the time Windows would keep of them.
windows_file_times() {
  python3 -c '
import os, sys
for name in os.listdir(sys.argv[1]):
    path = os.path.join(sys.argv[1], name)
    times = os.stat(path)
    os.utime(path, ns=(times.st_atime_ns // 100 * 100, times.st_mtime_ns // 100 * 100))' "$1"
}

all_quillmark_runs() {
  printf '%s\n%s\n' "$QUILLMARK_RUNS" "$STORE_RUNS"
  local seed program arguments
  for seed in "$NATIVE_BUILD"/fuzz/seed_corpus/*; do
    while read -r program arguments; do
      printf '%s-%s-seed-%s %s seed:%s,full/SAVE1.GAM - %s\n' \
        "$program" "${arguments%% *}" "${seed##*/}" "$program" "${seed##*/}" "$arguments"
    done <<<"$QUILLMARK_SEED_RUNS"$'\n'"$STORE_SEED_RUNS"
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
    # Under wine a run now and then ends having written nothing to standard output, with the
    # status of a whole run (seen once in a few thousand runs, the same run matching when run
    # again): a run that differs is run once more, and said; one that differs again fails below.
    if ! diff -rq --exclude=stderr.txt "$linux/$name" "$windows/$name" >/dev/null; then
      echo "windows-check: $name differed under wine; running it once more"
      rm -rf "${windows:?}/$name"
      run_quillmark "$windows/$name" wine "$WINDOWS_QUILLMARK"
    fi
    count=$((count + 1))
  done < <(all_quillmark_runs)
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

# serve_answers BUILD_KIND FOLDER COMMAND...: quillmark serve on a loopback port of its own, the
# answers to .ci/serve-answers.py's requests in FOLDER/answers. Its game folder holds the sample
# save of the next turn as SAVE1.GAM, the one before it kept in the archive by quillmark watch,
# and the full game as SAVE2.GAM.
serve_answers() {
  local kind=$1 folder=$2 answers=$PWD/.ci/serve-answers.py
  shift 2
  mkdir -p "$folder/game"
  cp -p "$NATIVE_BUILD/sample/SAVE1.GAM" "$folder/game/SAVE1.GAM"
  cp -p "$NATIVE_BUILD/full/SAVE1.GAM" "$folder/game/SAVE2.GAM"
  windows_file_times "$folder/game"
  (cd "$folder" && timeout "$RUN_LIMIT_SECONDS" "$@" watch --once game archive </dev/null >/dev/null 2>&1) ||
    fail "the $kind build's watch --once did not keep the saves"
  cp -p "$NATIVE_BUILD/sample/SAVE2.GAM" "$folder/game/SAVE1.GAM"
  windows_file_times "$folder/game"
  (cd "$folder" && timeout "$RUN_LIMIT_SECONDS" python3 "$answers" answers \
    "$@" serve --archive archive --port 0 game) || fail "the $kind build's serve did not answer"
}

compare_serve() {
  local linux=$WORK/serve/linux windows=$WORK/serve/windows differing
  serve_answers Linux "$linux" "$PWD/$NATIVE_BUILD/src/cli/quillmark"
  serve_answers Windows "$windows" wine "$WINDOWS_QUILLMARK"
  if ! differing=$(diff -r "$linux" "$windows"); then
    head -n 40 <<<"$differing"
    fail "quillmark serve.exe's answers or the versions it kept differ from the Linux build's"
  fi
  echo "windows-check: quillmark serve: $(ls "$linux/answers" | wc -l) answers (status lines, headers and bodies) and the versions it kept identical to the Linux build's"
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
compare_serve

echo "windows-check: passed: the Windows unit tests pass under wine, the packaged qmark.exe dumps the sample and full saved games exactly as the Linux build does, and quillmark.exe writes and serves what the Linux build writes and serves"
