#!/usr/bin/env bash
# Builds the whole tree once with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, so the fuzz targets come from the same build) and runs every test,
# fuzz runs included, through CTest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
ensure_packages "${KELVORA_BUILD_PACKAGES[@]}" "${KELVORA_TEST_PACKAGES[@]}"

build="$here/build-test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="-O1 -g" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DKELVORA_SANITIZE=ON -DKELVORA_FUZZ=ON -DKELVORA_TESTS=ON -DKELVORA_BENCH=ON >/dev/null
cmake --build "$build" -- -j"$(nproc)"

# Headless, one pinned locale and font set, so measurements and number texts
# are the same everywhere.
export QT_QPA_PLATFORM=offscreen
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
# The leak checker does not follow the thread-local blocks of libraries loaded
# at run time (image plugins): on some memory layouts it reads a stale block
# table and crashes after the tests passed. Those blocks are not scanned.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# A CUPS scheduler with a PDF queue for the printing integration tests; they
# skip, saying so, where no queue can be set up (it needs root).
source "$here/scripts/cups-queue.sh" || echo "No CUPS test queue: the CUPS tests skip" >&2
# Private MariaDB and PostgreSQL servers on loopback for the database tests,
# stopped when the tests end.
source "$here/scripts/db-servers.sh"
trap kelvora_db_stop EXIT
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
