# SPDX-License-Identifier: MIT
# Installs the Debian packages the project needs to build, test and run.
# Sourced by ./run, ./test and ./benchmark; asks apt-get only for what is missing.

HILBERT_PACKAGES=(
    g++ cmake make pkg-config dpkg-dev
    qt6-base-dev librsvg2-bin qt6-qpa-plugins qt6-wayland qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    zlib1g-dev libgif-dev giflib-tools
    xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core fonts-liberation2 libx11-dev libxcb1-dev libxml2-utils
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
