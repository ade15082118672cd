#!/usr/bin/env bash
# Builds the program (release) and runs it. Without arguments it runs the
# program's main job; any arguments are passed on (for example: info FILE.mpt).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
ensure_packages "${KELVORA_BUILD_PACKAGES[@]}"

build="$here/build-release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DKELVORA_TESTS=OFF -DKELVORA_BENCH=OFF >/dev/null
cmake --build "$build" --target kelvora -- -j"$(nproc)"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$build/src/kelvora" "$@"
