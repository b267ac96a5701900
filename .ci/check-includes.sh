#!/usr/bin/env bash
# Fails when a file under src/MODULE/ includes a header of a module MODULE may not include,
# naming the file and the line.
#
#   .ci/check-includes.sh [ROOT]     (ROOT: the source tree, by default this repository)
#
# Each module includes only the modules its row in src/modules.txt names, the table CMake links
# the modules' libraries from; a module includes its own headers freely. A module of the table
# whose folder does not exist yet is skipped; a folder under src/ that the table does not know is
# an error, so that a new module gets its row.
set -euo pipefail
export LC_ALL=C

ROOT=${1:-$(cd "$(dirname "$0")/.." && pwd)}
TABLE=$ROOT/src/modules.txt

if [[ ! -d $ROOT/src ]]; then
    echo "check-includes: no src/ folder in $ROOT" >&2
    exit 2
fi
if [[ ! -f $TABLE ]]; then
    echo "check-includes: no table of modules, src/modules.txt, in $ROOT" >&2
    exit 2
fi

# Each row: a module, then the modules it may include; # starts a comment.
declare -A allowed=()
while read -r module others; do
    [[ -n $module ]] && allowed[$module]=" $others "
done < <(sed 's/#.*//' "$TABLE")

may_include() {
    local others
    read -r -a others <<<"${allowed[$1]}"
    if ((${#others[@]})); then echo "$1 may include ${others[*]}"; else echo "$1 includes no other module"; fi
}

status=0
for folder in "$ROOT"/src/*/; do
    module=$(basename "$folder")
    if [[ -z ${allowed[$module]+set} ]]; then
        echo "src/$module/: a module the include check does not know; give it its row in src/modules.txt"
        status=1
        continue
    fi
    # Every include line as FILE:LINE:TEXT, the included path then taken from between its
    # quotes or angle brackets, with any leading ./ and ../ steps dropped.
    while IFS=: read -r file line text; do
        included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*)[">].*/\1/; s#^(\.\.?/)+##' <<<"$text")
        [[ $included == */* ]] || continue
        target=${included%%/*}
        [[ -n ${allowed[$target]+set} ]] || continue
        [[ $target == "$module" || ${allowed[$module]} == *" $target "* ]] && continue
        echo "${file#"$ROOT"/}:$line: $module may not include $included ($(may_include "$module"))"
        status=1
    done < <(grep -rnE --include='*.cpp' --include='*.hpp' --include='*.h' --include='*.in' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$folder" | sort -t: -k1,1 -k2,2n)
done

if ((status)); then
    echo "Includes that go against the modules' order were found."
else
    echo "Every module includes only modules below it."
fi
exit "$status"
