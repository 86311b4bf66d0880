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
# pictures, the drawing's room and the maps' include neither the forms nor a
# widget (nor the window), the maps do not lean on a drawing, and ui/ does
# not include app/.
qt_widgets=$(qmake6 -query QT_INSTALL_HEADERS)/QtWidgets
layering=$(
    grep -nE '#include\s*[<"](Q|qt)' runtime/* curve/* || true
    grep -nE '#include\s*"(curve|toolkit|drawing|maps|ui|app)/' runtime/* || true
    grep -nE '#include\s*"(toolkit|drawing|maps|ui|app)/' curve/* || true
    grep -rnE '#include\s*"(curve|drawing|maps|ui|app)/' toolkit || true
    grep -rnE '#include\s*"toolkit/forms/' toolkit/pictures drawing maps || true
    grep -nE '#include\s*"(ui|app)/' drawing/* || true
    grep -nE '#include\s*"(drawing|ui|app)/' maps/* || true
    grep -rnE '#include\s*<(QtWidgets/)?Q[A-Za-z]*>' toolkit/pictures drawing maps | while IFS= read -r line; do
        header=${line##*<}
        header=${header%%>*}
        [ ! -e "$qt_widgets/${header#QtWidgets/}" ] || echo "$line"
    done
    grep -nE '#include\s*"app/' ui/* || true
)
[ -z "$layering" ] || { echo "layering: includes against the layers:" >&2; echo "$layering" >&2; exit 1; }

# The folders of our sources: every folder with one is among them.
mapfile -t folders < <(grep -v '^#' scripts/source-folders)
unlisted=$(git ls-files -- '*.cpp' '*.h' '*.h.in' | grep / | cut -d/ -f1 | sort -u | grep -vxF -f scripts/source-folders || true)
[ -z "$unlisted" ] || { echo "static checks: sources in folders missing from scripts/source-folders:" $unlisted >&2; exit 1; }
# clang-tidy reports what it finds in our headers, and in no others (Qt's,
# GoogleTest's, those uic and CMake make in the build).
header_filter="^$PWD/($(IFS='|'; echo "${folders[*]}"))/"
folder_list="${folders[*]}"

# The sources of the work tree, NUL-separated: those in git and those not yet
# added (but not those git ignores, such as the builds), as they stand now.
sources() {
    local file
    git ls-files -z --cached --others --exclude-standard -- "$@" | while IFS= read -r -d '' file; do
        [ -e "$file" ] && printf '%s\0' "$file"
    done
}

# Every source as clang-format would write it; `clang-format -i FILE` mends one.
sources '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# clang-tidy takes minutes to read every source. A source is read again only
# when something clang-tidy sees of it has changed since it was last found
# clean: its text with every header it includes, its compile command, the
# checks (every .clang-tidy from its folder up), or clang-tidy itself. The
# record of clean sources is the user's, so a new clone of sources checked
# before reads none of them again.
tidy_record=${XDG_CACHE_HOME:-$HOME/.cache}/hilbert/clang-tidy
mkdir -p "$tidy_record"
tidy_setup=$(clang-tidy --version | sha256sum)
units=$(cd "$build" && pwd)/clang-tidy
rm -rf "$units"
mkdir -p "$units"
jq -r '.[] | .file + "\t" + .directory + "\t" + .command' "$build/compile_commands.json" >"$units/commands"
export build tidy_record tidy_setup units header_filter folder_list

# Prints "size source key folder directory command" for a source not recorded
# clean, the command with the source's name and object file left out.
unread() {
    local source=$1 entry directory command key folder configs=()
    entry=$(awk -F'\t' -v file="$PWD/$source" '$1 == file { print $2; print $3 }' "$units/commands")
    [ -n "$entry" ] || { echo "static checks: $source is not built in $build" >&2; return 1; }
    directory=${entry%%$'\n'*}
    command=${entry#*$'\n'}
    # Every .clang-tidy from the source's folder up, the nearest first.
    folder=$(dirname "$source")
    while :; do
        [ -e "$folder/.clang-tidy" ] && configs+=("$folder/.clang-tidy")
        [ "$folder" = . ] && break
        folder=$(dirname "$folder")
    done
    # The compiler's preprocessor gives the text with its headers, without
    # line markers, which name the clone's folder.
    key=$({
        echo "$tidy_setup"
        echo "$folder_list"
        cat "${configs[@]}"
        echo "${command//$PWD/}"
        cd "$directory" && eval "$(sed -E 's/ -o [^ ]+//; s/ -M[DT] [^ ]+| -MF [^ ]+| -MD//g; s/ -c / -E -P /' <<<"$command")"
    } | sha256sum | cut -d' ' -f1) || { echo "static checks: $source does not preprocess" >&2; return 1; }
    [ -e "$tidy_record/$key" ] && return 0
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$(wc -c <"$source")" "$source" "$key" "$(dirname "${configs[0]}")" \
        "$directory" "$(sed -E 's/ -o [^ ]+//; s/ -c [^ ]+$//' <<<"$command")"
}
export -f unread
sources '*.cpp' | grep -zv '^tests/fuzz/' | xargs -0 -P"$(nproc)" -I{} bash -c 'unread "$1"' unread {} \
    >"$units/unread"

# Most of a source's time goes into Qt's and GoogleTest's headers, which
# clang-tidy 14 walks for every check. So sources built with one command and
# checked by the top .clang-tidy are read together, through one file that
# includes them, in parts of at most half a core's share of all there is to
# read, so that every core has work to the end. The including file's name has
# "UnifiedSource" in it: only then does clang's static analyser take the
# sources it includes as its own and follow their paths as well.
limit=$(awk -F'\t' -v parts="$(( 2 * $(nproc) ))" '{ all += $1 } END { print int(all / parts) + 1 }' "$units/unread")
sort -t$'\t' -k4,4 -k6,6 -k1,1nr "$units/unread" | awk -F'\t' -v OFS='\t' -v limit="$limit" -v units="$units" '
    { group = $4 FS $6 }
    group != last || size + $1 > limit || $4 != "." { ++unit; size = 0 }
    { last = group; size += $1; print $2, $3 > (units "/" unit ".sources") }
    { all[unit] += $1; directory[unit] = $5; command[unit] = $6 }
    END { for (u in all) print u, all[u], directory[u], command[u] > (units "/units") }'
touch "$units/units"
while IFS=$'\t' read -r unit size directory command; do
    [ "$(wc -l <"$units/$unit.sources")" -gt 1 ] || continue
    while IFS=$'\t' read -r source key; do
        echo "#include \"$PWD/$source\"  // NOLINT(bugprone-suspicious-include)"
    done <"$units/$unit.sources" >"$units/UnifiedSource-$unit.cpp"
    jq -n --arg directory "$directory" --arg file "$units/UnifiedSource-$unit.cpp" --arg command "$command" \
        '{directory: $directory, file: $file, command: ($command + " -c " + $file)}'
done <"$units/units" | jq -s . >"$units/compile_commands.json"

# A part found clean records its sources clean. A part that is not (or
# whose sources do not go together) has each source read alone, so that the
# findings are a source's own, and its clean sources recorded. (Of the
# compiler's warnings, clang gives two only in the source it was given: an
# unused variable or constant of a source's own. GCC gives both in the
# builds, where warnings are errors.)
tidy() {
    local unit=$1 source key status=0
    if [ -e "$units/UnifiedSource-$unit.cpp" ] &&
        clang-tidy -p "$units" --config-file=.clang-tidy --header-filter="$header_filter" --quiet \
            "$units/UnifiedSource-$unit.cpp" >/dev/null 2>&1; then
        cut -f2 "$units/$unit.sources" | while read -r key; do touch "$tidy_record/$key"; done
        return 0
    fi
    while IFS=$'\t' read -r source key; do
        clang-tidy -p "$build" --header-filter="$header_filter" --quiet "$source" 2>/dev/null &&
            touch "$tidy_record/$key" || status=1
    done <"$units/$unit.sources"
    return $status
}
export -f tidy
# The largest parts first, so that no long one is left to run alone at the
# end while the other cores idle.
sort -t$'\t' -k2,2nr "$units/units" | cut -f1 | xargs -P"$(nproc)" -I{} bash -c 'tidy "$1"' tidy {}
# cppcheck's libraries teach it Qt's and GoogleTest's macros.
cppcheck --std=c++20 --library=qt --library=googletest --enable=warning,performance,portability \
    --error-exitcode=1 --inline-suppr --quiet -I . "${folders[@]}"
echo "static checks: clean"
