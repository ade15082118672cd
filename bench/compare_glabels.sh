#!/usr/bin/env bash
# Prints the same serial-numbered job with bench_print (PDF printer) and with
# gLabels' batch tool, and reports labels per second, peak memory and PDF bytes
# per label of both, with the ratio ours / gLabels.
#
# The job: N records (default 10,000), serial numbers 00000001.. with
# the lot "L2026-07", on an A4 sheet of 2 x 5 labels with a text, a Code 128 of
# the serial number and a QR Code of lot and serial number (bench/glabels/
# label.glabels is gLabels' copy of the label). gLabels merges the records in
# runs of CHUNK (default 1,000): its time and memory grow faster than the
# record count, and one run of 10,000 does not finish.
#
# Usage: bench/compare_glabels.sh [--records N] [--chunk N]
# (KELVORA_BENCH_BUILD names another build folder than build-bench.)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"

records=10000
chunk=1000
while [ $# -gt 0 ]; do
    case "$1" in
    --records) records="$2"; shift 2 ;;
    --chunk) chunk="$2"; shift 2 ;;
    *) echo "usage: $0 [--records N] [--chunk N]" >&2; exit 2 ;;
    esac
done

# glabels-3-batch runs without a display; poppler-utils counts the pages.
ensure_packages "${KELVORA_BUILD_PACKAGES[@]}" "${KELVORA_TEST_PACKAGES[@]}" glabels time poppler-utils

build="${KELVORA_BENCH_BUILD:-$here/build-bench}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DKELVORA_TESTS=OFF -DKELVORA_BENCH=ON >/dev/null
cmake --build "$build" --target bench_print -- -j"$(nproc)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# gLabels writes the document's template into the user's template folder;
# keep that, and its settings, out of the real home.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY

lot="L2026-07"
runs=$(((records + chunk - 1) / chunk))
for ((run = 0; run < runs; run++)); do
    first=$((run * chunk + 1))
    last=$(((run + 1) * chunk))
    [ "$last" -le "$records" ] || last="$records"
    awk -v first="$first" -v last="$last" -v lot="$lot" 'BEGIN {
        print "SN,LOT,QR"
        for (i = first; i <= last; i++) printf "%08d,%s,%s-%08d\n", i, lot, lot, i
    }' >"$work/records-$run.csv"
done

echo "== gLabels: $records records in $runs runs of $chunk"
: >"$work/glabels.times"
glabels_bytes=0
glabels_pages=0
for ((run = 0; run < runs; run++)); do
    first=$((run * chunk + 1))
    last=$(((run + 1) * chunk))
    [ "$last" -le "$records" ] || last="$records"
    out="$work/glabels-$run.pdf"
    /usr/bin/time -f "%e %U %S %M" -o "$work/time-$run" \
        glabels-3-batch -i "$work/records-$run.csv" -o "$out" "$here/bench/glabels/label.glabels" \
        >"$work/glabels-$run.log" 2>&1 || { cat "$work/glabels-$run.log" >&2; exit 1; }
    cat "$work/time-$run" >>"$work/glabels.times"
    pages=$(pdfinfo "$out" | awk '/^Pages:/ { print $2 }')
    glabels_pages=$((glabels_pages + pages))
    glabels_bytes=$((glabels_bytes + $(stat -c %s "$out")))
    read -r wall _ _ peak_kb <"$work/time-$run"
    printf 'run %2d: records %d..%d  %6.2f s  peak %6.1f MB  %d sheets\n' \
        "$((run + 1))" "$first" "$last" "$wall" "$(awk -v k="$peak_kb" 'BEGIN { print k / 1024 }')" "$pages"
    rm -f "$out"
done
expected_pages=$(((records + 9) / 10))
if [ "$glabels_pages" -lt "$expected_pages" ]; then
    echo "gLabels printed $glabels_pages sheets, expected $expected_pages" >&2
    exit 1
fi
glabels_wall=$(awk '{ s += $1 } END { printf "%.3f", s }' "$work/glabels.times")
glabels_cpu=$(awk '{ s += $2 + $3 } END { printf "%.3f", s }' "$work/glabels.times")
glabels_peak_mb=$(awk '{ if ($4 > m) m = $4 } END { printf "%.1f", m / 1024 }' "$work/glabels.times")

echo "== Kelvora: $records records in one job"
# Its home (settings, log and the copies of printed symbols) lies in the scratch
# folder, which is removed after the timing, as gLabels' output is.
export KELVORA_HOME="$work/kelvora-home"
/usr/bin/time -f "%e %U %S %M" -o "$work/time-ours" \
    "$build/bench/bench_print" pdf --records "$records" --out "$work/ours.pdf" | tee "$work/ours.line"
read -r ours_wall ours_user ours_sys ours_peak_kb <"$work/time-ours"
ours_cpu=$(awk -v u="$ours_user" -v s="$ours_sys" 'BEGIN { printf "%.3f", u + s }')
ours_peak_mb=$(awk -v k="$ours_peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')
ours_bytes=$(stat -c %s "$work/ours.pdf")

# Whole processes on both sides: start-up, loading and writing included.
report() {
    awk -v n="$records" \
        -v gw="$glabels_wall" -v gc="$glabels_cpu" -v gm="$glabels_peak_mb" -v gb="$glabels_bytes" \
        -v ow="$ours_wall" -v oc="$ours_cpu" -v om="$ours_peak_mb" -v ob="$ours_bytes" 'BEGIN {
        printf "%-10s %10s %12s %14s %12s %14s\n", "", "seconds", "labels/s", "labels/cpu-s", "peak MB", "PDF B/label"
        printf "%-10s %10.2f %12.1f %14.1f %12.1f %14.1f\n", "gLabels", gw, n / gw, n / gc, gm, gb / n
        printf "%-10s %10.2f %12.1f %14.1f %12.1f %14.1f\n", "Kelvora", ow, n / ow, n / oc, om, ob / n
        printf "ratio ours/gLabels: labels/s %.1fx, labels/cpu-s %.1fx, peak memory %.2fx\n", \
            gw / ow, gc / oc, om / gm
    }'
}
echo "== Side by side"
report
