#!/usr/bin/env bash
# Builds qmark.exe with MinGW-w64, runs its unit tests under wine, packages it in the Windows .zip,
# and checks that the qmark.exe of that .zip dumps the sample saved games exactly as the Linux
# build does: the same report bytes, the same console text.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/packages.sh

NATIVE_BUILD=build/test
WINDOWS_BUILD=build/windows
# One run of qmark.exe, wine's start included; far more than it needs.
RUN_LIMIT_SECONDS=300
TOOL_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 googletest)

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
  cmake --build "$NATIVE_BUILD" --target qmark sample_saves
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
  WINDOWS_QMARK=$WORK/zip/quillmark-$version-win64/qmark.exe
  [ -f "$WINDOWS_QMARK" ] || fail "$archive holds no quillmark-$version-win64/qmark.exe"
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

install_missing_packages windows-check "${TOOL_PACKAGES[@]}"
WORK=$(mktemp -d)
trap stop_wine EXIT
start_wine

build_native
build_windows

compare_dumps sample "$NATIVE_BUILD/sample/SAVE1.GAM"
compare_dumps full "$NATIVE_BUILD/full/SAVE1.GAM"

echo "windows-check: passed: the Windows unit tests pass under wine, and the packaged qmark.exe dumps the sample and full saved games exactly as the Linux build does"
