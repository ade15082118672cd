#!/usr/bin/env bash
# Takes the README's pictures of the designer: the main window with the
# sample label, one item selected, under a real X server (Xvfb), in English
# and in Chinese. Usage: scripts/screenshot.sh [KELVORA_EXECUTABLE]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
ensure_packages xvfb xauth imagemagick xdotool
exe="${1:-$here/build-release/src/kelvora}"
if [ ! -x "$exe" ]; then
    echo "No program at $exe; build it first (bash scripts/run.sh builds build-release)." >&2
    exit 1
fi

shoot() {
    local language="$1" out="$2"
    local home
    home="$(mktemp -d)"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<Kelvora><Language>%s</Language><FirstRun>0</FirstRun></Kelvora>\n' \
        "$language" >"$home/Setting.ini"
    cp "$here/resources/samples/sample.mpt" "$home/sample.mpt"
    KELVORA_HOME="$home" xvfb-run -a -s "-screen 0 1440x900x24" bash -c '
        "$0" "$1/sample.mpt" &
        app=$!
        for _ in $(seq 50); do
            window=$(xdotool search --onlyvisible --class kelvora 2>/dev/null | head -1 || true)
            [ -n "$window" ] && break
            sleep 0.2
        done
        xdotool windowmove "$window" 0 0 windowsize "$window" 1440 900
        sleep 1.5
        # Select the QR Code (the frame lies above it: a click takes the
        # frame, M steps back to the symbol), so the selection marks and the
        # rulers bars show.
        xdotool mousemove 372 262 click 1
        sleep 0.3
        xdotool key m
        sleep 0.8
        import -window root "$2"
        kill "$app"' "$exe" "$home" "$out"
    rm -rf "$home"
}

shoot ENGLISH "$here/docs/designer-en.png"
shoot CHINESE "$here/docs/designer-zh.png"
echo "Wrote docs/designer-en.png and docs/designer-zh.png"
