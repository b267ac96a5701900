#!/usr/bin/env bash
# Fails unless CHANGELOG.md has a section for the version that project() in CMakeLists.txt gives:
# a heading "## [VERSION] - YYYY-MM-DD".
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(perl -0ne 'print $1 if /\bproject\s*\([^)]*?\bVERSION\s+([0-9][0-9.]*)/s' CMakeLists.txt)
if [[ -z $version ]]; then
  echo "check-changelog: CMakeLists.txt: no VERSION in project()" >&2
  exit 1
fi
heading="## [$version] - "
if ! grep -qE "^## \[${version//./\\.}\] - [0-9]{4}-[0-9]{2}-[0-9]{2}\$" CHANGELOG.md; then
  echo "check-changelog: CHANGELOG.md has no section \"${heading}YYYY-MM-DD\" for version $version" >&2
  exit 1
fi
echo "check-changelog: CHANGELOG.md has a section for version $version"
