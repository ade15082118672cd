#!/usr/bin/env bash
# Start-up as the user sees it: from starting the program with the sample
# label to its main window mapped on a real X server (Xvfb), five times.
# Usage: bench/first_window.sh [KELVORA_EXECUTABLE]  (a release build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
ensure_packages xvfb xauth xdotool
exe="${1:-$here/build-bench/src/kelvora}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
printf '<?xml version="1.0" encoding="UTF-8"?>\n<Kelvora><Language>ENGLISH</Language><FirstRun>0</FirstRun></Kelvora>\n' \
    >"$home/Setting.ini"
cp "$here/resources/samples/sample.mpt" "$home/sample.mpt"
# The designer opens on a display, never on the offscreen platform.
unset QT_QPA_PLATFORM
KELVORA_HOME="$home" xvfb-run -a -s "-screen 0 1440x900x24" bash -c '
    for run in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$0" "$1/sample.mpt" &
        app=$!
        for _ in $(seq 2000); do
            xdotool search --onlyvisible --class kelvora >/dev/null 2>&1 && break
            sleep 0.005
        done
        end=$(date +%s%N)
        echo "run $run: main window shown after $(( (end - start) / 1000000 )) ms"
        kill "$app"
        wait "$app" 2>/dev/null || true
        rm -rf "$1/Recovery"
    done' "$exe" "$home"
