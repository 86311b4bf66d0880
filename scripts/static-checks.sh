#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layering of the folders, the house style (.clang-format), then
# clang-tidy (with .clang-tidy) and cppcheck over the project's own sources.
#   static-checks.sh BUILD_DIR   (a build configured with compile commands)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1

# The layers lean one way: runtime/ and curve/ include no Qt, curve/ and
# toolkit/ include neither each other nor a layer above them, and ui/ does
# not include app/.
layering=$(
    grep -nE '#include\s*[<"](Q|qt)' runtime/* curve/* || true
    grep -nE '#include\s*"(curve|toolkit|ui|app)/' runtime/* || true
    grep -nE '#include\s*"(toolkit|ui|app)/' curve/* || true
    grep -nE '#include\s*"(curve|ui|app)/' toolkit/* || true
    grep -nE '#include\s*"app/' ui/* || true
)
[ -z "$layering" ] || { echo "layering: includes against the layers:" >&2; echo "$layering" >&2; exit 1; }

# Every source as clang-format would write it; `clang-format -i FILE` mends one.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
git ls-files '*.cpp' | grep -v '^tests/fuzz/' |
    xargs -P"$(nproc)" -n1 clang-tidy -p "$build" --quiet 2>/dev/null
# cppcheck's libraries teach it Qt's and GoogleTest's macros.
cppcheck --std=c++20 --library=qt --library=googletest --enable=warning,performance,portability \
    --error-exitcode=1 --inline-suppr --quiet -I . runtime curve toolkit ui app bench tests
echo "static checks: clean"
