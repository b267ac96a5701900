#!/usr/bin/env bash
# Fails listing every C++ file under src/, samples/, tests/, bench/ and fuzz/ that clang-format, with the
# tree's .clang-format, would change.
#
#   .ci/check-format.sh [ROOT]     (ROOT: the source tree, by default this repository)
set -euo pipefail
export LC_ALL=C

ROOT=${1:-$(cd "$(dirname "$0")/.." && pwd)}
FOLDERS=(src samples tests bench fuzz)

if ! command -v clang-format >/dev/null; then
    echo "check-format: clang-format is not installed (Debian package clang-format)" >&2
    exit 2
fi

cd "$ROOT"
folders=()
for folder in "${FOLDERS[@]}"; do [[ -d $folder ]] && folders+=("$folder"); done
if ((${#folders[@]} == 0)); then
    echo "check-format: none of ${FOLDERS[*]} is in $ROOT" >&2
    exit 2
fi
unformatted=()
while IFS= read -r -d '' file; do
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.cc' \) \
    -print0 | sort -z)

if ((${#unformatted[@]})); then
    echo "These files are not formatted with .clang-format:"
    printf '  %s\n' "${unformatted[@]}"
    echo "Format them with: clang-format -i ${unformatted[*]}"
    exit 1
fi
echo "Every C++ file is formatted with .clang-format."
