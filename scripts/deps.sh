# Installs Debian packages that are missing; runs `apt-get update` at most once.
# Source this file, then call: ensure_packages pkg...
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    if [ -z "${KELVORA_APT_UPDATED:-}" ]; then
        $sudo apt-get update -qq
        export KELVORA_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What the program itself needs to build and run.
KELVORA_BUILD_PACKAGES=(
    cmake ninja-build g++ ccache pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev qt6-pdf-dev libemf2svg-dev
    zlib1g-dev libdeflate-dev libicu-dev libcups2-dev libfreetype-dev
    fonts-dejavu-core fonts-wqy-microhei
    libqt6sql6-sqlite libqt6sql6-mysql libqt6sql6-psql libqt6sql6-ibase libqt6sql6-odbc
    unixodbc tdsodbc libfreexl-dev libxlsxwriter-dev libminizip-dev
    qt6-serialport-dev
)

# What the tests, fuzzers and benchmarks need on top.
KELVORA_TEST_PACKAGES=(
    clang libclang-rt-14-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libzxing-dev libzint-dev libqrencode-dev libdmtx-dev dmtx-utils zbar-tools
    poppler-utils cups cups-client printer-driver-cups-pdf libxml2-utils
    desktop-file-utils shared-mime-info glabels-data
    mariadb-server mariadb-client postgresql socat libreoffice-calc-nogui
)
