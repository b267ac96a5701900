#!/usr/bin/env bash
# Runs quillmark's bash completion on typed command lines and compares the candidates it offers:
#   completion_test.sh COMPLETION_FILE
set -uo pipefail
completion_file=$1

# shellcheck source=/dev/null
source "$completion_file" || exit 1
# compopt works only while bash itself completes; here its options are recorded instead.
compopt() { completion_options+=" $*"; }

# A folder of files to complete, one name with a space in it.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch SAVE1.GAM SAVE2.GAM "old save.GAM" report.txt
mkdir saves

failures=0
if [[ $(complete -p quillmark) != "complete -F _quillmark quillmark" ]]; then
  echo "FAILED: the completion is not registered for quillmark: $(complete -p quillmark 2>&1)"
  failures=1
fi
# check LINE EXPECTED [OPTIONS]: completes LINE at its end (a trailing space starts a new word);
# the candidates, sorted and joined by "|", must be EXPECTED, and compopt must have been given
# OPTIONS.
check() {
  local line=$1 expected=$2 expected_options=${3:-}
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  completion_options=""
  _quillmark
  local offered
  offered=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|')
  if [[ $offered != "$expected" || ${completion_options# } != "$expected_options" ]]; then
    printf 'FAILED: "%s"\n  offered  "%s" (options "%s")\n  expected "%s" (options "%s")\n' \
      "$line" "$offered" "${completion_options# }" "$expected" "$expected_options"
    failures=$((failures + 1))
  fi
}

# The commands and the options of quillmark itself.
check "quillmark " "--help|--version|bytes|check|diff|events|help|history|html|json|layout|map|report|serve|sqlite|watch"
check "quillmark help h" "history|html"
check "quillmark help report " ""
check "quillmark -" "--help|--version"
check "quillmark re" "report"
check "quillmark x" ""
# Each command's options.
check "quillmark report -" "--crlf|--help|--jobs|--output|--sections|-j|-o"
check "quillmark json --" "--help|--jobs|--lines|--output|--schema"
check "quillmark check -" "--help|--jobs|--output|-j|-o"
check "quillmark diff --s" "--sections"
check "quillmark diff -" "--help|--json|--output|--sections|-o"
check "quillmark map -" "--help|--output|-o"
check "quillmark html -" "--help|--output|-o"
check "quillmark serve -" "--archive|--help|--listen|--port"
check "quillmark report --crlf SAVE1.GAM -" "--crlf|--help|--jobs|--output|--sections|-j|-o"
check "quillmark history --" "--as-given|--csv|--help|--jobs|--json|--output|--raw"
check "quillmark layout --" "--help|--json|--ksy|--output"
check "quillmark bytes -" "--at|--help|--json|--output|--record|-o"
# An offset and a record's name: nothing offered.
check "quillmark bytes --at " ""
check "quillmark bytes --record u" ""
# The number of jobs: nothing offered, neither options nor files.
check "quillmark json -j " ""
check "quillmark check --jobs S" ""
# The section list: every section at first, then those not listed yet, after the last comma.
check "quillmark report --sections " "cities|items|units|wizards" "-o nospace"
check "quillmark report --sections c" "cities" "-o nospace"
check "quillmark report --sections wizards," "wizards,cities|wizards,items|wizards,units" "-o nospace"
check "quillmark diff --sections units,wizards,i" "units,wizards,items" "-o nospace"
check "quillmark report --sections wizards,items,cities,units," "" "-o nospace"
check "quillmark report --sections x" "" "-o nospace"
# File names: the saved games, the report named by -o, the two games of diff.
check "quillmark report " "SAVE1.GAM|SAVE2.GAM|old save.GAM|report.txt|saves" "-o filenames"
check "quillmark check SAVE" "SAVE1.GAM|SAVE2.GAM" "-o filenames"
check "quillmark json -o rep" "report.txt" "-o filenames"
check "quillmark map -o -" "" "-o filenames"
check "quillmark html --output S" "SAVE1.GAM|SAVE2.GAM" "-o filenames"
check "quillmark diff SAVE1.GAM s" "saves" "-o filenames"
check "quillmark report --sections units o" "old save.GAM" "-o filenames"
# serve takes folders: its game folder and the archive; nothing after --port or --listen.
check "quillmark serve " "saves" "-o filenames"
check "quillmark serve --archive s" "saves" "-o filenames"
check "quillmark serve --port " ""

if ((failures > 0)); then
  echo "$failures completion case(s) failed"
  exit 1
fi
echo "every completion case passed"
