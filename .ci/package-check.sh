#!/usr/bin/env bash
# Makes the packages and checks the Debian package as a user gets it: unpacked with dpkg-deb -x,
# its files exactly those expected, its programs stripped (and static when so built) and dumping
# the sample saved game byte for byte as the tested build does, its manual pages shown by man
# with the version and without a warning.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGE_BUILD=build/package
TESTED_BUILD=build/test

fail() {
  printf 'package-check: FAILED: %s\n' "$*" >&2
  exit 1
}

cache_value() {  # cache_value BUILD NAME: a variable of the build's CMake cache
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

cmake --workflow --preset package
[ -f "$TESTED_BUILD/CMakeCache.txt" ] || cmake --preset test >/dev/null
cmake --build "$TESTED_BUILD" --target qmark sample_saves

version=$(cache_value "$PACKAGE_BUILD" CMAKE_PROJECT_VERSION)
static=$(cache_value "$PACKAGE_BUILD" QMARK_STATIC_LINK)
debs=("$PACKAGE_BUILD"/quillmark_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single Debian package of version $version in $PACKAGE_BUILD"
deb=${debs[0]}
[ -f "$PACKAGE_BUILD/quillmark-$version-Linux-$(uname -m).tar.gz" ] || fail "no .tar.gz of version $version"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
root=$WORK/root
dpkg-deb -x "$deb" "$root"

# The programs the build made, and the manual pages the sources have.
programs=(qmark)
[ -f "$PACKAGE_BUILD/src/cli/quillmark" ] && programs+=(quillmark)
pages=()
for page in doc/*.1 doc/*.1.in; do
  [ -f "$page" ] && pages+=("$(basename "${page%.in}" .1)")
done

expected=(usr/share/doc/quillmark/CHANGELOG.md usr/share/doc/quillmark/README.md
  usr/share/doc/quillmark/copyright)
for program in "${programs[@]}"; do
  expected+=("usr/bin/$program")
done
for page in "${pages[@]}"; do
  expected+=("usr/share/man/man1/$page.1.gz")
done
if [ -f "$PACKAGE_BUILD/src/cli/quillmark" ]; then
  expected+=(usr/share/bash-completion/completions/quillmark)
  [ -f doc/quillmark.schema.json ] && expected+=(usr/share/doc/quillmark/quillmark.schema.json)
  [ -f doc/quillmark-layout.schema.json ] && expected+=(usr/share/doc/quillmark/quillmark-layout.schema.json)
  expected+=(usr/share/doc/quillmark/quillmark-events.schema.json)
  # The database's schema where the package's quillmark has its sqlite command.
  "$PACKAGE_BUILD/src/cli/quillmark" sqlite --schema >/dev/null 2>&1 &&
    expected+=(usr/share/doc/quillmark/quillmark.sqlite.sql)
fi
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f | sed 's|^\./||' | sort) ||
  fail "the package holds other files than expected (< expected, > in the package)"
cmp LICENSE "$root/usr/share/doc/quillmark/copyright" || fail "the copyright file is not the licence"

depends=$(dpkg-deb -f "$deb" Depends)
for program in "${programs[@]}"; do
  binary=$root/usr/bin/$program
  readelf -S "$binary" | grep -q '\.symtab' && fail "$program is not stripped"
  if [ "$static" = ON ]; then
    readelf -l "$binary" | grep -q INTERP && fail "$program is linked dynamically"
  fi
done
if [ "$static" = ON ]; then
  [ -z "$depends" ] || fail "static programs, yet the package depends on: $depends"
else
  [[ $depends == *libc6* ]] || fail "dynamically linked programs, yet the package depends on \"$depends\""
fi

# The unpacked qmark and the tested one dump the sample in folders of their own.
tested_qmark=$PWD/$TESTED_BUILD/src/app/qmark
for build in packaged tested; do
  mkdir "$WORK/$build"
  cp "$TESTED_BUILD/sample/SAVE1.GAM" "$WORK/$build/"
done
(cd "$WORK/packaged" && "$root/usr/bin/qmark" 1 </dev/null >console.txt) || fail "the packaged qmark failed"
(cd "$WORK/tested" && "$tested_qmark" 1 </dev/null >console.txt) || fail "the tested qmark failed"
cmp "$WORK/tested/SAVE1.DMP" "$WORK/packaged/SAVE1.DMP" || fail "the packaged qmark writes another report"
cmp "$WORK/tested/console.txt" "$WORK/packaged/console.txt" || fail "the packaged qmark prints other console text"
echo "package-check: the packaged qmark dumps the sample as the tested build does ($(wc -c <"$WORK/packaged/SAVE1.DMP") bytes)"

# The unpacked quillmark: its version, and the same report as qmark's, from a path and from
# standard input.
if [[ " ${programs[*]} " == *" quillmark "* ]]; then
  quillmark=$root/usr/bin/quillmark
  [ "$("$quillmark" --version)" = "quillmark $version" ] || fail "quillmark --version does not say $version"
  sample=$WORK/tested/SAVE1.GAM
  "$quillmark" report --crlf "$sample" >"$WORK/quillmark-report.txt" || fail "the packaged quillmark report failed"
  cmp "$WORK/tested/SAVE1.DMP" "$WORK/quillmark-report.txt" || fail "quillmark report --crlf differs from qmark's report"
  "$quillmark" report --crlf - <"$sample" | cmp "$WORK/tested/SAVE1.DMP" - ||
    fail "quillmark report --crlf - differs from qmark's report"
  echo "package-check: the packaged quillmark says version $version and writes qmark's report of the sample"
fi

for page in "${pages[@]}"; do
  file=$root/usr/share/man/man1/$page.1.gz
  text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$file" 2>"$WORK/man-errors.txt")
  [ -s "$WORK/man-errors.txt" ] && fail "man -l $page.1.gz warns: $(cat "$WORK/man-errors.txt")"
  [[ $(tail -n 1 <<<"$text") == "Quillmark $version "* ]] || fail "man -l $page.1.gz does not show version $version"
done

echo "package-check: passed: $(basename "$deb") ($(stat -c %s "$deb") bytes, qmark $(stat -c %s "$root/usr/bin/qmark") bytes)"
