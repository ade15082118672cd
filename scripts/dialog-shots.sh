#!/usr/bin/env bash
# Takes pictures of the designer's panels and dialogs, and of the production
# windows, as the widget tests show them, in English and in Chinese, and lays
# them out in two collages: docs/dialogs-en.png and docs/dialogs-zh.png.
# Usage: scripts/dialog-shots.sh [BUILD_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
ensure_packages imagemagick
build="${1:-$here/build-test}"
tests=("$build/tests/ui/ui_tests" "$build/tests/ui/build_by_hand_tests"
    "$build/tests/production/service_ui_tests" "$build/tests/production/scan_ui_tests"
    "$build/tests/production/search_ui_tests")
for exe in "${tests[@]}"; do
    if [ ! -x "$exe" ]; then
        echo "No widget tests at $exe; build them first (bash scripts/test.sh)." >&2
        exit 1
    fi
done
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
# KELVORA_KEEP_SHOTS names a folder that keeps the single pictures.
for exe in "${tests[@]}"; do
    KELVORA_SHOT_DIR="$shots" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC \
        ASAN_OPTIONS=detect_leaks=0 "$exe" >/dev/null 2>&1 || true
done
if [ -n "${KELVORA_KEEP_SHOTS:-}" ]; then
    mkdir -p "$KELVORA_KEEP_SHOTS"
    cp "$shots"/*.png "$KELVORA_KEEP_SHOTS"/
fi
for language in en zh; do
    mapfile -t pictures < <(ls "$shots"/*-"$language".png 2>/dev/null | sort)
    if [ "${#pictures[@]}" -eq 0 ]; then
        echo "No pictures for $language" >&2
        exit 1
    fi
    montage -label '%t' -pointsize 11 "${pictures[@]}" -background '#d8d8d8' -geometry '340x340>+6+6' -tile 8x -colors 48 \
        "PNG8:$here/docs/dialogs-$language.png"
    echo "Wrote docs/dialogs-$language.png from ${#pictures[@]} pictures"
done
