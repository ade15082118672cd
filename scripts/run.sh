#!/usr/bin/env bash
# Builds the program (release) and runs it. Without arguments: with a display
# it opens the designer on a copy of the sample label, without one it runs the
# headless main job (printing the sample label to a PDF). Any arguments are
# passed on (for example: info FILE.mpt, or a label to open).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
ensure_packages "${KELVORA_BUILD_PACKAGES[@]}"

build="$here/build-release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DKELVORA_TESTS=OFF -DKELVORA_BENCH=OFF >/dev/null
cmake --build "$build" --target kelvora -- -j"$(nproc)"

if [ "$#" -eq 0 ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    # The designer saves what it opens: it gets a copy, never the bundled file.
    labels="${XDG_DATA_HOME:-$HOME/.local/share}/kelvora"
    mkdir -p "$labels"
    [ -f "$labels/sample.mpt" ] || cp "$here/resources/samples/sample.mpt" "$labels/sample.mpt"
    exec "$build/src/kelvora" "$labels/sample.mpt"
fi
exec "$build/src/kelvora" "$@"
