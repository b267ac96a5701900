# Sourced by the checks that compare quillmark built for another system with this machine's
# build: the runs of quillmark they make, one a line, as .ci/cross-check.sh reads them (name,
# program, saved games, standard input, arguments). QUILLMARK_SEED_RUNS are made on each file of
# the fuzzer's seed corpus as SAVE1.GAM, with the full game as SAVE2.GAM. The saved games are
# copied with their times, which the history shows.
# shellcheck disable=SC2034 # used by the scripts that source this one
QUILLMARK_RUNS=$(cat <<'EOF'
report-sample      quillmark sample/SAVE1.GAM  -          report SAVE1.GAM
report-full        quillmark full/SAVE1.GAM    -          report SAVE1.GAM
report-crlf        quillmark full/SAVE1.GAM    -          report --crlf -o OUT.DMP SAVE1.GAM
report-sections    quillmark full/SAVE1.GAM    -          report --sections units,wizards SAVE1.GAM
report-stdin       quillmark full/SAVE1.GAM    SAVE1.GAM  report -
report-twice       quillmark sample/SAVE1.GAM  -          report SAVE1.GAM SAVE1.GAM
report-missing     quillmark -                 -          report NOFILE
report-folder      quillmark -                 -          report .
report-help        quillmark -                 -          report --help
help               quillmark -                 -          --help
version            quillmark -                 -          --version
no-command         quillmark -                 -          -
unknown-command    quillmark -                 -          bogus
json-sample        quillmark sample/SAVE1.GAM  -          json SAVE1.GAM
json-full          quillmark full/SAVE1.GAM    -          json SAVE1.GAM
json-lines         quillmark sample/SAVE1.GAM,full/SAVE1.GAM - json --lines -o OUT.JSONL SAVE1.GAM SAVE2.GAM
json-stdin         quillmark full/SAVE1.GAM    SAVE1.GAM  json -
json-missing       quillmark -                 -          json NOFILE
json-array         quillmark sample/SAVE1.GAM,full/SAVE1.GAM - json SAVE1.GAM SAVE2.GAM
check-sample       quillmark sample/SAVE1.GAM  -          check -o OUT.TXT SAVE1.GAM
check-full         quillmark full/SAVE1.GAM    -          check SAVE1.GAM
diff-same          quillmark full/SAVE1.GAM    -          diff SAVE1.GAM SAVE1.GAM
diff-sample-full   quillmark sample/SAVE1.GAM,full/SAVE1.GAM - diff SAVE1.GAM SAVE2.GAM
diff-units         quillmark sample/SAVE1.GAM,full/SAVE1.GAM - diff --sections units SAVE2.GAM SAVE1.GAM
diff-json          quillmark sample/SAVE1.GAM,sample/SAVE2.GAM - diff --json SAVE1.GAM SAVE2.GAM
diff-stdin         quillmark sample/SAVE1.GAM,sample/SAVE2.GAM SAVE1.GAM diff - SAVE2.GAM
map-sample         quillmark sample/SAVE1.GAM  -          map SAVE1.GAM
map-full           quillmark full/SAVE1.GAM    -          map -o OUT.SVG SAVE1.GAM
html-sample        quillmark sample/SAVE1.GAM  -          html SAVE1.GAM
html-full          quillmark full/SAVE1.GAM    SAVE1.GAM  html -
html-output        quillmark sample/SAVE1.GAM  -          html -o OUT.HTML SAVE1.GAM
history-csv        quillmark sample/SAVE1.GAM,sample/SAVE2.GAM - history --csv SAVE1.GAM SAVE2.GAM
history-json       quillmark sample/SAVE1.GAM,full/SAVE1.GAM - history --json --as-given SAVE2.GAM SAVE1.GAM
history-page       quillmark sample/SAVE1.GAM,sample/SAVE2.GAM - history -o OUT.HTML SAVE1.GAM SAVE2.GAM
history-stdin      quillmark sample/SAVE1.GAM,sample/SAVE2.GAM SAVE1.GAM history --csv - SAVE2.GAM
events-sample      quillmark sample/SAVE1.GAM,sample/SAVE2.GAM - events SAVE1.GAM SAVE2.GAM
events-json        quillmark sample/SAVE1.GAM,full/SAVE1.GAM - events --json --as-given SAVE2.GAM SAVE1.GAM
events-stdin       quillmark sample/SAVE1.GAM,sample/SAVE2.GAM SAVE1.GAM events --as-given - SAVE2.GAM
layout-text        quillmark -                 -          layout
layout-json        quillmark -                 -          layout --json
layout-ksy         quillmark -                 -          layout --ksy -o OUT.KSY
bytes-full         quillmark full/SAVE1.GAM    -          bytes SAVE1.GAM
bytes-record       quillmark sample/SAVE1.GAM  -          bytes --record units[12] --json SAVE1.GAM
bytes-at           quillmark full/SAVE1.GAM    SAVE1.GAM  bytes --at 46900 -
watch-inside-game  quillmark sample/SAVE1.GAM,sample/SAVE2.GAM - watch --once . ARCHIVE
output-is-input    quillmark sample/SAVE1.GAM  -          json -o SAVE1.GAM SAVE1.GAM
EOF
)
QUILLMARK_SEED_RUNS=$(cat <<'EOF'
quillmark report SAVE1.GAM
quillmark json SAVE1.GAM
quillmark check SAVE1.GAM
quillmark diff SAVE1.GAM SAVE2.GAM
quillmark map SAVE1.GAM
quillmark html SAVE1.GAM
quillmark bytes SAVE1.GAM
EOF
)

# copy_run_saves FOLDER SAVES: the saved games of a run (its third column: "-", or paths under
# the native build and seed:NAME for a file of the seed corpus, comma-separated) into FOLDER as
# SAVE1.GAM, SAVE2.GAM and so on, with their times.
copy_run_saves() {
  local folder=$1 save number=0
  local -a saves=()
  [ "$2" = - ] || IFS=, read -r -a saves <<<"$2"
  for save in "${saves[@]}"; do
    number=$((number + 1))
    case $save in
      seed:*) cp -p "$NATIVE_BUILD/fuzz/seed_corpus/${save#seed:}" "$folder/SAVE$number.GAM" ;;
      *) cp -p "$NATIVE_BUILD/$save" "$folder/SAVE$number.GAM" ;;
    esac
  done
}
