#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them; arguments go to each program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
ensure_packages "${KELVORA_BUILD_PACKAGES[@]}" "${KELVORA_TEST_PACKAGES[@]}"

build="$here/build-bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DKELVORA_TESTS=OFF -DKELVORA_BENCH=ON >/dev/null
cmake --build "$build" -- -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# A private MariaDB for the database print benchmark, stopped at the end.
KELVORA_DB_DIR="$build/db" source "$here/scripts/db-servers.sh"
trap kelvora_db_stop EXIT
for program in "$build"/bench/bench_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    echo "== $(basename "$program")"
    "$program" "$@"
done
echo "== first window (Xvfb)"
bash "$here/bench/first_window.sh" "$build/src/kelvora"
