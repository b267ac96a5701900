#!/usr/bin/env bash
# Checks the manual pages as built: groff finds nothing to warn about, man shows each with the
# project's version, and each has its AUTHORS, LICENSE and SEE ALSO sections, SEE ALSO naming
# every other page; with QUILLMARK set to the program, quillmark's SYNOPSIS has a line for every
# command its help lists.
#   [QUILLMARK=quillmark] manual_pages_test.sh VERSION PAGE...
set -uo pipefail
version=$1
shift

man_errors=$(mktemp)
trap 'rm -f "$man_errors"' EXIT
failures=0
fail() {
  printf 'FAILED: %s: %s\n' "$page" "$1"
  failures=$((failures + 1))
}

for page in "$@"; do
  warnings=$(groff -ww -z -man "$page" 2>&1)
  [[ -z $warnings ]] || fail "groff -ww warns: $warnings"
  text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>"$man_errors")
  [[ -s $man_errors ]] && fail "man -l warns: $(cat "$man_errors")"
  footer=$(tail -n 1 <<<"$text")
  [[ $footer == "Quillmark $version "* ]] || fail "the footer is \"$footer\", not the version $version"
  for section in NAME SYNOPSIS DESCRIPTION AUTHORS LICENSE "SEE ALSO"; do
    grep -qx "$section" <<<"$text" || fail "no section $section"
  done
  if [[ -n ${QUILLMARK:-} && $(basename "$page") == quillmark.1 ]]; then
    synopsis=$(sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' <<<"$text")
    commands=$("$QUILLMARK" --help | sed -n '/^Subcommands:$/,/^$/p' | awk '/^  [a-z]/ {print $1}')
    [[ -n $commands ]] || fail "quillmark --help lists no command"
    for command in $commands; do
      grep -qE "^ +quillmark $command( |$)" <<<"$synopsis" || fail "SYNOPSIS has no line for quillmark $command"
    done
  fi
  see_also=$(sed -n '/^SEE ALSO$/,/^[A-Z]/p' <<<"$text")
  for other in "$@"; do
    [[ $other == "$page" ]] && continue
    name=$(basename "$other" .1)
    grep -q "$name(1)" <<<"$see_also" || fail "SEE ALSO does not name $name(1)"
  done
done

((failures == 0)) || exit 1
echo "the manual pages $* are clean and complete"
