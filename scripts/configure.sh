# SPDX-License-Identifier: MIT
# Sourced by the scripts: hilbert_configure PRESET configures the preset's
# build folder where it is new or the presets changed since; otherwise the
# build configures itself again when a CMakeLists.txt changes.
hilbert_configure() {
    local preset=$1 folder
    folder=$(jq -r --arg name "$preset" '.configurePresets[] | select(.name == $name) | .binaryDir' CMakePresets.json)
    folder=${folder/'${sourceDir}'/$PWD}
    if [ ! -e "$folder/CMakeCache.txt" ] || [ CMakePresets.json -nt "$folder/CMakeCache.txt" ]; then
        cmake --preset "$preset" >/dev/null
    fi
}
