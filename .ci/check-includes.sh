#!/usr/bin/env bash
# Fails when a file under src/MODULE/ includes a header of a module MODULE may not include,
# naming the file and the line.
#
#   .ci/check-includes.sh [ROOT]     (ROOT: the source tree, by default this repository)
#
# Each module includes only modules below it; a module includes its own headers freely. A
# module of the table whose folder does not exist yet is skipped; a folder under src/ that the
# table does not know is an error, so that a new module gets its place here.
set -euo pipefail
export LC_ALL=C

ROOT=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# module        the modules it may include
ALLOWED_EDGES="
platform
output
savegame        platform
vocabulary      savegame platform
layout          vocabulary savegame output
report          vocabulary savegame output platform
json            report vocabulary savegame output platform
diff            json report vocabulary savegame output platform
events          json report vocabulary savegame output platform
map             report vocabulary savegame output platform
page            map layout report vocabulary savegame output platform
history         page map events diff json report vocabulary savegame output platform
store           json report vocabulary savegame output platform
archive         platform
app             report vocabulary savegame output platform
serve           archive history page map events diff json report vocabulary savegame output platform
cli             serve history store archive events json diff map page layout report vocabulary savegame output platform
"

declare -A allowed=()
while read -r module others; do
    [[ -n $module ]] && allowed[$module]=" $others "
done <<<"$ALLOWED_EDGES"

if [[ ! -d $ROOT/src ]]; then
    echo "check-includes: no src/ folder in $ROOT" >&2
    exit 2
fi

may_include() {
    local others
    read -r -a others <<<"${allowed[$1]}"
    if ((${#others[@]})); then echo "$1 may include ${others[*]}"; else echo "$1 includes no other module"; fi
}

status=0
for folder in "$ROOT"/src/*/; do
    module=$(basename "$folder")
    if [[ -z ${allowed[$module]+set} ]]; then
        echo "src/$module/: a module the include check does not know; give it its allowed modules in .ci/check-includes.sh"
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
