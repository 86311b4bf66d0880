#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# clang-tidy (with .clang-tidy) and cppcheck over the project's own sources.
#   static-checks.sh BUILD_DIR   (a build configured with compile commands)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
git ls-files '*.cpp' | grep -v '^tests/fuzz/' |
    xargs -P"$(nproc)" -n1 clang-tidy -p "$build" --quiet 2>/dev/null
# cppcheck's libraries teach it Qt's and GoogleTest's macros.
cppcheck --std=c++20 --library=qt --library=googletest --enable=warning,performance,portability \
    --error-exitcode=1 --inline-suppr --quiet -I . runtime curve toolkit ui app bench tests
echo "static checks: clean"
