#!/usr/bin/env bash
# QUADRIVIO's two commands:
#   ./quadrivio.sh run     install what is missing, build, create a local database, start the program
#   ./quadrivio.sh test    install what is missing, build, run every test
#   ./quadrivio.sh package install what is missing, build, make the Debian package of the workstations
# Add --sanitize to "test" for an AddressSanitizer/UBSan build in build-asan/.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

build_packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
    firebird-dev firebird3.0-server-core firebird3.0-utils
    libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
    fonts-liberation2 poppler-utils
)
test_packages=(firebird3.0-server xauth clang-format)
package_packages=(dpkg-dev)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "== Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
    local folder=$1
    shift
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADRIVIO_WERROR=ON "$@"
    cmake --build "$folder" --parallel 2
}

run_program() {
    install_missing "${build_packages[@]}"
    build build
    local data=${XDG_DATA_HOME:-$HOME/.local/share}/quadrivio
    local database=$data/quadrivio.fdb
    local config=build/bin/config.ini
    mkdir -p "$data"
    if [ ! -f "$config" ]; then
        printf '[CONFIG]\r\nHOSTNAME=\r\nDATABASE=%s\r\nUSER_NAME=SYSDBA\r\nPASSWORD=\r\n' "$database" >"$config"
        echo "== Wrote $config"
    fi
    if [ ! -f "$database" ]; then
        build/bin/quadrivio-admin init
        build/bin/quadrivio-admin demo --scale 2000
    fi
    exec build/bin/quadrivio "$@"
}

run_tests() {
    local folder=build options=()
    if [ "${1:-}" = --sanitize ]; then
        folder=build-asan
        options=(-DQUADRIVIO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
        export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    fi
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    tools/check-format.sh
    build "$folder" "${options[@]}"
    cd "$folder"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel 2
}

make_package() {
    install_missing "${build_packages[@]}" "${package_packages[@]}"
    build build
    (cd build && cpack -G DEB)
    echo "== $(ls build/package/quadrivio_*_amd64.deb)"
}

case "${1:-}" in
run) shift; run_program "$@" ;;
test) shift; run_tests "$@" ;;
package) make_package ;;
*)
    echo "usage: $0 run | test [--sanitize] | package" >&2
    exit 2
    ;;
esac
