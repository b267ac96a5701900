#!/usr/bin/env bash
# Runs the tree checks, check-includes.sh and check-format.sh, on small trees made in a fresh
# temporary folder, and compares what they print and their exit status with what they must.
set -euo pipefail

CI=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# expect NAME STATUS EXPECTED_OUTPUT -- COMMAND...: runs COMMAND, compares status and output.
expect() {
    local name=$1 status=$2 expected=$3
    shift 4
    local output actual=0
    output=$("$@" 2>&1) || actual=$?
    if [[ $actual == "$status" && $output == "$expected" ]]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $name"
        echo "  status $actual, expected $status; output:"
        printf '%s\n' "$output" | sed 's/^/    | /'
        echo "  expected output:"
        printf '%s\n' "$expected" | sed 's/^/    | /'
    fi
}

# tree NAME FILE=CONTENTS...: a source tree in the work folder, printed as its path.
tree() {
    local root=$work/$1 spec
    shift
    mkdir -p "$root/src"
    for spec in "$@"; do
        mkdir -p "$(dirname "$root/${spec%%=*}")"
        printf '%b' "${spec#*=}" >"$root/${spec%%=*}"
    done
    echo "$root"
}

# --- check-includes.sh, on a table of modules of its own

table='# module  the modules it may include\nplatform\nsavegame        platform\nvocabulary      savegame platform
report          vocabulary savegame platform  # comments end rows too\njson            report vocabulary savegame platform
diff            json report vocabulary savegame platform\nmap             report vocabulary savegame platform
page            map report vocabulary savegame platform\napp             report vocabulary savegame platform
cli             page map diff json report vocabulary savegame platform\n'

allowed=$(tree allowed "src/modules.txt=$table" \
    'src/platform/console.hpp=#pragma once\n#include <string>\n' \
    'src/platform/posix/console.cpp=#include "platform/console.hpp"\n' \
    'src/savegame/loader.cpp=#include "savegame/loader.hpp"\n#include "platform/files.hpp"\n' \
    'src/report/report.cpp=#include "report_writer.hpp"\n#include "vocabulary/v.hpp"\n#include "savegame/s.hpp"\n' \
    'src/app/main.cpp=#include "report/report.hpp"\n#include "generated_version.hpp"\n#include <vector>\n' \
    'src/cli/main.cpp=#include "page/page.hpp"\n#include "json/json.hpp"\n#include "diff/diff.hpp"\n')
expect "every include follows the modules' order" 0 \
    "Every module includes only modules below it." -- bash "$CI/check-includes.sh" "$allowed"

# Each form an include can take is read: quotes, angle brackets, spaces around the #, ../ steps.
forbidden=$(tree forbidden "src/modules.txt=$table" \
    'src/platform/posix/files.cpp=#include "platform/files.hpp"\n#include "savegame/layout.hpp"\n' \
    'src/platform/text.cpp=// report/report.hpp is not an include\n  #  include <report/report.hpp>\n' \
    'src/savegame/loader.hpp=#pragma once\n#include "../vocabulary/names.hpp"\n' \
    'src/vocabulary/names.cpp=#include "savegame/a.hpp"\n\n#include "report/b.hpp"\n' \
    'src/app/main.cpp=#include "report/report.hpp"\n#include "cli/options.hpp"\n#include "json/json.hpp"\n' \
    'src/map/map.cpp=#include "page/page.hpp"\n' \
    'src/widgets/w.cpp=#include "platform/console.hpp"\n')
expect "an include of a module above names the file, the line and what is allowed" 1 \
    "src/app/main.cpp:2: app may not include cli/options.hpp (app may include report vocabulary savegame platform)
src/app/main.cpp:3: app may not include json/json.hpp (app may include report vocabulary savegame platform)
src/map/map.cpp:1: map may not include page/page.hpp (map may include report vocabulary savegame platform)
src/platform/posix/files.cpp:2: platform may not include savegame/layout.hpp (platform includes no other module)
src/platform/text.cpp:2: platform may not include report/report.hpp (platform includes no other module)
src/savegame/loader.hpp:2: savegame may not include vocabulary/names.hpp (savegame may include platform)
src/vocabulary/names.cpp:3: vocabulary may not include report/b.hpp (vocabulary may include savegame platform)
src/widgets/: a module the include check does not know; give it its row in src/modules.txt
Includes that go against the modules' order were found." -- bash "$CI/check-includes.sh" "$forbidden"

expect "a tree without src/ is an error" 2 "check-includes: no src/ folder in $work" -- \
    bash "$CI/check-includes.sh" "$work"
untabled=$(tree untabled 'src/report/report.cpp=#include "report/report.hpp"\n')
expect "a tree without a table of modules is an error" 2 \
    "check-includes: no table of modules, src/modules.txt, in $untabled" -- bash "$CI/check-includes.sh" "$untabled"

# --- cmake/module_table.cmake: the same table links the modules and stops a configuration

# configured ROOT: configures the project at ROOT, printing CMake's errors, each on one line,
# then builds it, printing whether it was built.
configured() {
    local output
    if ! output=$(cmake -S "$1" -B "$1/build" -G Ninja 2>&1); then
        sed -n '/^CMake Error/,/^Call Stack/{/^CMake Error/d;/^Call Stack/d;p}' <<<"$output" | tr -s ' \n' ' ' |
            sed 's/^ //; s/ $//'
        echo
        return 1
    fi
    if cmake --build "$1/build" >/dev/null 2>&1; then echo "built"; else echo "not built" && return 1; fi
}

# project ROOT TABLE [LINK]: a project of two modules, base and top, whose top library calls base's
# function; top's library and program compile only with their module's guard defined. LINK is
# top's own link line, if any.
project() {
    local root=$1
    tree "$(basename "$root")" \
        "CMakeLists.txt=cmake_minimum_required(VERSION 3.25)\nproject(modules LANGUAGES CXX)\nadd_subdirectory(src)\n" \
        "src/CMakeLists.txt=include($CI/../cmake/module_table.cmake)\nadd_subdirectory(base)\nadd_subdirectory(top)\nqmark_link_modules(\${CMAKE_CURRENT_SOURCE_DIR}/modules.txt)\n" \
        "src/modules.txt=$2" \
        "src/base/CMakeLists.txt=add_library(qmark_base STATIC base.cpp)\n" \
        "src/base/base.cpp=int base() { return 0; }\n" \
        "src/top/CMakeLists.txt=add_library(qmark_top STATIC top.cpp)\nadd_executable(top main.cpp)\ntarget_link_libraries(top PRIVATE qmark_top)\n${3:-}" \
        "src/top/top.cpp=#ifndef QMARK_MODULE_TOP\n#error top's sources are built without their guard\n#endif\nint base();\nint top() { return base(); }\n" \
        "src/top/main.cpp=#ifndef QMARK_MODULE_TOP\n#error top's program is built without its guard\n#endif\nint top();\nint main() { return top(); }\n" >/dev/null
}

project "$work/linked" '# module uses\nbase\ntop  base  # a comment\n'
expect "a module's library is linked with the libraries of the modules on its row" 0 "built" -- \
    configured "$work/linked"
project "$work/unlinked" 'base\ntop\n'
expect "a module whose row names no other is linked with none" 1 "not built" -- configured "$work/unlinked"
project "$work/upside" 'top base\nbase\n'
expect "a row may name only modules on rows above it" 1 \
    "src/modules.txt: top uses base, which has no row above it" -- configured "$work/upside"
project "$work/twice" 'base\ntop base\nbase\n'
expect "a module has one row" 1 "src/modules.txt: base has two rows" -- configured "$work/twice"
project "$work/rowless" 'base\n'
expect "a folder without a row stops the configuration" 1 \
    "src/top/ is a module without a row in src/modules.txt: give it one, below the modules it uses" -- \
    configured "$work/rowless"
project "$work/by-hand" 'base\ntop base\n' 'target_link_libraries(qmark_top PUBLIC qmark_base)\n'
expect "a module's CMakeLists.txt may not link another module itself" 1 \
    "src/top/CMakeLists.txt links qmark_top with qmark_base of module base: the modules' libraries are linked from src/modules.txt alone" -- \
    configured "$work/by-hand"

# --- check-format.sh

style='BasedOnStyle: Google\nIndentWidth: 4\n'
formatted='int main() {\n    int x = 0;\n    return x;\n}\n'
unformatted='int main( ) { int x=0;\n  return x; }\n'
neat=$(tree neat ".clang-format=$style" "src/a.cpp=$formatted" "tests/b_test.cpp=$formatted" \
    "src/c.hpp=#pragma once\n" "fuzz/notes.txt=$unformatted" "docs/x.cpp=$unformatted")
expect "a formatted tree passes; other folders and other files are not checked" 0 \
    "Every C++ file is formatted with .clang-format." -- bash "$CI/check-format.sh" "$neat"

untidy=$(tree untidy ".clang-format=$style" "src/a.cpp=$unformatted" "src/ok.cpp=$formatted" \
    "tests/support/b.hpp=#pragma once\nint  f( );\n" "bench/c.cpp=$unformatted" "fuzz/d.cc=$unformatted" \
    "fuzz/e.h=$formatted")
expect "every file clang-format would change is listed" 1 \
    "These files are not formatted with .clang-format:
  bench/c.cpp
  fuzz/d.cc
  src/a.cpp
  tests/support/b.hpp
Format them with: clang-format -i bench/c.cpp fuzz/d.cc src/a.cpp tests/support/b.hpp" -- \
    bash "$CI/check-format.sh" "$untidy"

echo "$passed passed, $failed failed"
((failed == 0))
