#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layering of the folders, the house style (.clang-format), then
# clang-tidy (with .clang-tidy) and cppcheck over the project's own sources.
#   static-checks.sh BUILD_DIR   (a build configured with compile commands)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1

# The layers lean one way: runtime/ and curve/ include no Qt, curve/ and
# toolkit/ include neither each other nor a layer above them, the toolkit's
# pictures include neither its forms nor a widget, and ui/ does not include
# app/.
qt_widgets=$(qmake6 -query QT_INSTALL_HEADERS)/QtWidgets
layering=$(
    grep -nE '#include\s*[<"](Q|qt)' runtime/* curve/* || true
    grep -nE '#include\s*"(curve|toolkit|ui|app)/' runtime/* || true
    grep -nE '#include\s*"(toolkit|ui|app)/' curve/* || true
    grep -rnE '#include\s*"(curve|ui|app)/' toolkit || true
    grep -rnE '#include\s*"toolkit/forms/' toolkit/pictures || true
    grep -rnE '#include\s*<(QtWidgets/)?Q[A-Za-z]*>' toolkit/pictures | while IFS= read -r line; do
        header=${line##*<}
        header=${header%%>*}
        [ ! -e "$qt_widgets/${header#QtWidgets/}" ] || echo "$line"
    done
    grep -nE '#include\s*"app/' ui/* || true
)
[ -z "$layering" ] || { echo "layering: includes against the layers:" >&2; echo "$layering" >&2; exit 1; }

# Every source as clang-format would write it; `clang-format -i FILE` mends one.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# clang-tidy takes minutes to read every source. A source is read again only
# when something clang-tidy sees of it has changed since it was last found
# clean: its text with every header it includes, its compile command, the
# checks (every .clang-tidy from its folder up), or clang-tidy itself. The record of clean sources is the user's, so
# a new clone of sources checked before reads none of them again.
tidy_record=${XDG_CACHE_HOME:-$HOME/.cache}/hilbert/clang-tidy
mkdir -p "$tidy_record"
tidy_setup=$(clang-tidy --version | sha256sum)
export build tidy_record tidy_setup
tidy() {
    local source=$1 entry directory command key folder
    entry=$(jq -r --arg file "$PWD/$source" '.[] | select(.file == $file) | .directory, .command' \
        "$build/compile_commands.json")
    [ -n "$entry" ] || { echo "static checks: $source is not built in $build" >&2; return 1; }
    directory=${entry%%$'\n'*}
    command=${entry#*$'\n'}
    # The compiler's preprocessor gives the text with its headers, without
    # line markers, which name the clone's folder.
    key=$({
        echo "$tidy_setup"
        folder=$(dirname "$source")
        while :; do
            [ -e "$folder/.clang-tidy" ] && cat "$folder/.clang-tidy"
            [ "$folder" = . ] && break
            folder=$(dirname "$folder")
        done
        echo "${command//$PWD/}"
        cd "$directory" && eval "$(sed -E 's/ -o [^ ]+//; s/ -M[DT] [^ ]+| -MF [^ ]+| -MD//g; s/ -c / -E -P /' <<<"$command")"
    } | sha256sum | cut -d' ' -f1) || { echo "static checks: $source does not preprocess" >&2; return 1; }
    [ -e "$tidy_record/$key" ] && return 0
    clang-tidy -p "$build" --quiet "$source" 2>/dev/null && touch "$tidy_record/$key"
}
export -f tidy
# The largest sources first, so that no long one is left to run alone at the
# end while the other cores idle.
git ls-files -z '*.cpp' | grep -zv '^tests/fuzz/' | xargs -0 wc -c | grep -v ' total$' | sort -rn | awk '{print $2}' |
    xargs -P"$(nproc)" -I{} bash -c 'tidy "$1"' tidy {}
# cppcheck's libraries teach it Qt's and GoogleTest's macros.
cppcheck --std=c++20 --library=qt --library=googletest --enable=warning,performance,portability \
    --error-exitcode=1 --inline-suppr --quiet -I . runtime curve toolkit ui app bench tests
echo "static checks: clean"
