#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch folder and checks what a
# desktop needs of it; the desktop entry, the metainfo and the package itself
# go through their validators.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"

id=$(basename "$(ls "$work"/root/usr/share/applications/*.desktop)" .desktop)
for file in usr/bin/hilbert \
    "usr/share/applications/$id.desktop" \
    "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/32x32/apps/$id.png" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    usr/share/doc/hilbert/copyright usr/share/doc/hilbert/changelog.gz \
    usr/share/man/man1/hilbert.1.gz; do
    [ -s "$work/root/$file" ] || fail "the package lacks $file"
done
[ "$(identify -format '%wx%h' "$work/root/usr/share/icons/hicolor/32x32/apps/$id.png")" = 32x32 ] ||
    fail "the icon is not 32 x 32"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

desktop=$work/root/usr/share/applications/$id.desktop
grep -qx "StartupWMClass=hilbert" "$desktop" || fail "StartupWMClass is not the program's WM_CLASS"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon"
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/$id.metainfo.xml"
if command -v lintian >/dev/null; then
    lintian --allow-root "$deb" >"$work/lintian.txt" 2>&1 || true
    ! grep '^E:' "$work/lintian.txt" || fail "lintian reports errors"
fi
echo "package: 1 passed, 0 failed"
