# Shared by ./run and ./test: installs what the build needs and builds a preset.
# Sourced, not run.

wimbly_packages=(
    cmake ninja-build g++ ccache pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libbox2d-dev libpugixml-dev nlohmann-json3-dev libfmt-dev libglm-dev libcli11-dev
    libcurl4-openssl-dev libssl-dev libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-quicksand fonts-wqy-microhei fonts-league-spartan fonts-bebas-neue
    locales
)

wimbly_install_missing() {
    local missing=()
    for package in "${wimbly_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    # Node.js only unpacks the picture set; any install of it will do.
    command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=()
        ((EUID == 0)) || sudo=(sudo)
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}" >/dev/null
    fi
    if [[ ! -f node_modules/@iconify-json/fluent-emoji-flat/icons.json ]]; then
        echo "Installing the picture set from npm"
        npm ci --silent --no-audit --no-fund >/dev/null
    fi
}

wimbly_build() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -- -j"${WIMBLY_JOBS:-$(nproc)}"
}
