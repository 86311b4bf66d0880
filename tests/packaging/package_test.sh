#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package, unpacks it into a scratch folder and checks what a
# distribution needs of it: the files a desktop uses, the licence, the
# dependencies, hardening, the icons and one version everywhere; the desktop
# entry, the metainfo, the manual page and the package go through their
# validators.
#   package_test.sh
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The same commit gives the same package, byte for byte: built from scratch
# twice, from two copies of the source in two places, at two times. The
# first is the package checked below, as a user gets it.
source=$(cd "$(dirname "$0")/../.." && pwd)
for copy in one two/deeper; do
    mkdir -p "$work/$copy/source"
    tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/$copy/source" -xf -
    cmake -S "$work/$copy/source" -B "$work/$copy/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DHILBERT_BENCHMARKS=OFF -DHILBERT_DEBIAN_BUILDFLAGS=ON >"$work/$copy.log" 2>&1 &&
        cmake --build "$work/$copy/build" -j"$(nproc)" >>"$work/$copy.log" 2>&1 &&
        (cd "$work/$copy/build" && cpack -G DEB -B "$work/$copy/out" >>"$work/$copy.log" 2>&1) ||
        fail "the package does not build from a copy of the source: $(tail -5 "$work/$copy.log")"
done
one=$(ls "$work"/one/out/*.deb)
two=$work/two/deeper/out/$(basename "$one")
if ! cmp -s "$one" "$two"; then
    mkdir "$work/one/root" "$work/two/root"
    dpkg-deb -x "$one" "$work/one/root" && dpkg-deb -x "$two" "$work/two/root"
    fail "two builds of the package differ: $(diff -rq "$work/one/root" "$work/two/root" | head -3 | tr '\n' ' ')"
fi
deb=$one
dpkg-deb -x "$deb" "$work/root"
root=$work/root

id=$(basename "$(ls "$root"/usr/share/applications/*.desktop)" .desktop)
for file in usr/bin/hilbert \
    "usr/share/applications/$id.desktop" \
    "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    usr/share/doc/hilbert/copyright usr/share/doc/hilbert/changelog.gz \
    usr/share/man/man1/hilbert.1.gz; do
    [ -s "$root/$file" ] || fail "the package lacks $file"
done

# Icons: every size of the theme, rendered at that size, with a margin (the
# outermost rows and columns clear), and crisp: up to 32 pixels nothing but
# the clear margin, the tile and the curve, at 48 the same inside the tile's
# rounded corners.
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -s "$icon" ] || fail "no ${size}x$size icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "the ${size}x$size icon is $(identify -format '%wx%h' "$icon")"
    for edge in "${size}x1+0+0" "${size}x1+0+$((size - 1))" "1x${size}+0+0" "1x${size}+$((size - 1))+0"; do
        [ "$(convert "$icon" -alpha extract -crop "$edge" +repage -format '%[fx:maxima]' info:)" = 0 ] ||
            fail "the ${size}x$size icon fills its square: its edge $edge is not clear"
    done
done
for size in 16 22 24 32; do
    colours=$(convert "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" -format '%k' info:)
    [ "$colours" -le 3 ] || fail "the ${size}x$size icon is blurred: $colours colours"
done
colours=$(convert "$root/usr/share/icons/hicolor/48x48/apps/$id.png" -crop 36x36+6+6 +repage -format '%k' info:)
[ "$colours" -le 2 ] || fail "the 48x48 icon is blurred: $colours colours inside its tile"
# From 48 pixels on it reads as a curve: its lines are narrower than the gaps
# between them, so they cover less than half the tile (not a maze of the
# tile's colour).
curve=$(convert "$root/usr/share/icons/hicolor/48x48/apps/$id.png" -crop 42x42+3+3 +repage \
    -fill black -opaque '#FFD54A' -fill white +opaque black -format '%[fx:round(100 * (1 - mean))]' info:)
[ "$curve" -lt 45 ] || fail "the 48x48 icon's curve covers $curve% of its tile: a maze, not a curve"

# The package itself: xz-compressed, with a long description that says what
# the program does beyond its window.
ar t "$deb" | grep -qx data.tar.xz || fail "the package is not xz-compressed: $(ar t "$deb" | tr '\n' ' ')"
description=$(dpkg-deb -f "$deb" Description)
for words in PNG SVG GIF "without a" "command line"; do
    grep -q "$words" <<<"$description" || fail "the long description does not say '$words'"
done
for words in GIF; do
    grep -q "$words" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not say '$words'"
    zgrep -q "$words" "$root/usr/share/doc/hilbert/changelog.gz" || fail "the release notes do not say '$words'"
done

# Licence: MIT, in the machine-readable copyright file and the metadata; the
# metadata itself CC0-1.0, with a stanza of its own.
copyright=$root/usr/share/doc/hilbert/copyright
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" || fail "the copyright file is not machine-readable"
grep -qx 'License: Expat' "$copyright" || fail "the copyright file does not name the licence Expat, DEP-5's name for MIT"
grep -q 'Permission is hereby granted, free of charge' "$copyright" || fail "the copyright file lacks the licence's text"
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo's project licence is not MIT"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || fail "the metainfo's metadata licence is not CC0-1.0"
grep -qx 'License: CC0-1.0' "$copyright" || fail "the copyright file has no stanza for the CC0-1.0 metadata"

# What a software centre shows: a short summary that does not repeat the
# name, keywords, colours for light and dark, the screen the window needs,
# where the translations are, and two screenshots with captions.
xpath() { xmllint --xpath "$1" "$metainfo"; }
summary=$(xpath 'string(/component/summary[not(@xml:lang)])')
[ ${#summary} -le 35 ] || fail "the summary is ${#summary} characters: $summary"
! grep -qi hilbert <<<"$summary" || fail "the summary repeats the name: $summary"
[ "$(xpath 'count(/component/keywords/keyword)')" -ge 3 ] || fail "the metainfo has no keywords"
for scheme in light dark; do
    [ -n "$(xpath "string(/component/branding/color[@type='primary'][@scheme_preference='$scheme'])")" ] ||
        fail "the metainfo has no $scheme branding colour"
done
[ -n "$(xpath 'string(/component/requires/display_length)')" ] || fail "the metainfo does not say what screen the window needs"
[ "$(xpath 'string(/component/translation[@type="qt"])')" = hilbert ] || fail "the metainfo has no translation element"
[ "$(xpath 'count(/component/screenshots/screenshot[caption])')" = 2 ] || fail "the metainfo has not two captioned screenshots"

# Dependencies: Qt's libraries from the binary; Wayland's plugin and Qt's translations recommended.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# The form's font maps to Liberation Sans; without it the captions are clipped.
grep -q '^fonts-liberation2 | fonts-liberation, ' <<<"$depends" || fail "Depends lacks the form's font: $depends"
# Qt's menus and dialogs take the system's sans: with the Liberation fonts
# alone, fontconfig makes that Liberation Mono.
grep -q 'fonts-dejavu-core' <<<"$depends" || fail "Depends lacks a proportional sans for Qt's menus and dialogs: $depends"
# The synopsis is a noun phrase, not a sentence about the program.
synopsis=${description%%$'\n'*}
! grep -qE '^(draws|draw|shows|lets) ' <<<"$synopsis" || fail "the synopsis is not a noun phrase: $synopsis"
[ "$(dpkg-deb -f "$deb" Recommends)" = "qt6-wayland, qt6-translations-l10n" ] || fail "Recommends is '$(dpkg-deb -f "$deb" Recommends)'"

# Hardening: full RELRO and PIE in the binary, and nothing lintian would mention.
# (readelf's output is read whole: grep -q would stop it early, and pipefail
# would take that for a failure.)
binary=$root/usr/bin/hilbert
dynamic=$(readelf -d "$binary")
grep -q 'BIND_NOW' <<<"$dynamic" || fail "the binary is not linked with -z now"
grep -q 'PIE' <<<"$dynamic" || fail "the binary is not position-independent"
! grep -qE 'RUNPATH|RPATH' <<<"$dynamic" || fail "the binary carries a search path: $(grep -E 'RUNPATH|RPATH' <<<"$dynamic")"
grep -q GNU_RELRO <<<"$(readelf -lW "$binary")" || fail "the binary has no RELRO segment"
! grep -q '\.comment' <<<"$(readelf -SW "$binary")" || fail "the binary keeps a .comment section"
symbols=$(readelf --dyn-syms -W "$binary")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the binary has no stack protector"
grep -q '_chk@' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" || fail "the binary calls no fortified function"
lintian -I --allow-root "$deb" >"$work/lintian.txt" 2>&1 || true
[ ! -s "$work/lintian.txt" ] || { cat "$work/lintian.txt" >&2; fail "lintian -I has something to say"; }

# One version: the program's, the package's, the manual page's and the
# metadata's newest release are the same.
version=$("$root/usr/bin/hilbert" --version)
version=${version#hilbert }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
zcat "$root/usr/share/man/man1/hilbert.1.gz" | grep -q "^\.TH HILBERT 1 \".*\" \"hilbert $version\"" || fail "the manual page is not of $version"
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" || fail "the metainfo has no release $version with a date"
zcat "$root/usr/share/doc/hilbert/changelog.gz" | head -n 1 | grep -q "^hilbert ($version)" || fail "the changelog is not of $version"

# The validators. Debian 12's appstream predates the <developer> element of
# AppStream 1.0, and says only that it does not know it.
desktop=$root/usr/share/applications/$id.desktop
grep -qx "StartupWMClass=hilbert" "$desktop" || fail "StartupWMClass is not the program's WM_CLASS"
grep -qx "StartupNotify=true" "$desktop" || fail "the desktop entry does not ask for startup notification"
! grep -q 'Hilbert görbe' "$desktop" "$metainfo" || fail "the Hungarian name is spelled without its hyphen"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon"
grep -q '^Name\[hu\]=' "$desktop" && grep -q '^Comment\[hu\]=' "$desktop" || fail "the desktop entry has no Hungarian name and comment"
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.txt" 2>&1 || { cat "$work/appstream.txt" >&2; fail "the metainfo is not valid"; }
! grep -v -e '^I: .*unknown-tag developer$' -e '^$' -e 'Validation was successful' "$work/appstream.txt" ||
    fail "appstreamcli has more to say"
zcat "$root/usr/share/man/man1/hilbert.1.gz" >"$work/hilbert.1"
mandoc -Tlint "$work/hilbert.1" >&2 || fail "mandoc -Tlint has something to say of the manual page"
[ -z "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/hilbert.1" 2>&1 >/dev/null)" ] || fail "the manual page has warnings"
manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$work/hilbert.1" 2>/dev/null)
grep -q 'Save picture… (Ctrl+S)' <<<"$manual" || fail "the manual page does not name Save picture… as the window does"
sed -n '/^ENVIRONMENT/,/^[A-Z]/p' <<<"$manual" | grep -q QT_SCALE_FACTOR ||
    fail "the manual page does not say that Qt's scale variables are overridden"
# Software centres list the Hungarian translation: the composed catalogue
# finds it where the metadata says it is.
[ -s "$root/usr/share/locale/hu/LC_MESSAGES/hilbert.qm" ] || fail "the package does not install the Hungarian translation"
(cd "$work" && appstreamcli compose --no-net --origin=hilbert --result-root="$work/catalogue" \
    --data-dir="$work/catalogue/data" --icons-dir="$work/catalogue/icons" --hints-dir="$work/catalogue/hints" \
    "$root" >"$work/compose.txt" 2>&1) || { cat "$work/compose.txt" >&2; fail "appstreamcli compose failed"; }
catalogue=$(zcat "$work"/catalogue/data/*.xml.gz)
grep -q '<lang percentage="[0-9]*">hu</lang>' <<<"$catalogue" || fail "the composed catalogue does not list Hungarian"
echo "package: 1 passed, 0 failed"
