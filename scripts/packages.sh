# SPDX-License-Identifier: MIT
# Installs the Debian packages the project needs to build, test and run.
# Sourced by ./run, ./test and ./benchmark; asks apt-get only for what is missing.

# The one list of what the project needs, by Debian's package names; the
# README points here.
# To build: the compiler and CMake, Qt's Widgets, zlib and giflib (both
# required), dpkg-buildflags for Debian's hardening flags, rsvg-convert for
# the icons, Qt's Linguist tools for the Hungarian translation and Qt's own
# translations for its dialogs.
HILBERT_PACKAGES=(
    g++ cmake make pkg-config dpkg-dev
    qt6-base-dev librsvg2-bin qt6-qpa-plugins qt6-wayland qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    zlib1g-dev libgif-dev giflib-tools libpng-dev
    # To test and measure: GoogleTest and Google Benchmark; for the tests
    # that run the program, an X server and its tools, ImageMagick, fonts,
    # Xlib and xmllint.
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core fonts-liberation2 libx11-dev libxcb1-dev libxml2-utils
    jq
)
# What ./test needs beside them: clang's tools for the fuzzer and the static
# checks, ccache, valgrind; Orca and the accessibility bus for the screen
# reader's test; weston for Wayland; the package's validators (desktop
# entry, AppStream, manual page, lintian); locales; a browser and gifsicle
# to hold the SVG and the GIF up against.
HILBERT_TEST_PACKAGES=(
    clang clang-format libclang-rt-14-dev clang-tidy cppcheck ccache valgrind
    orca at-spi2-core dbus procps weston
    desktop-file-utils appstream appstream-compose mandoc lintian
    locales libc-l10n util-linux
    chromium gifsicle
)

hilbert_install_packages() {
    local missing=()
    local pkg
    for pkg in "${HILBERT_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root or sudo." >&2; return 1; }
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
