#!/usr/bin/env bash
# Takes pictures of the designer's panels and dialogs as the widget tests
# show them, in English and in Chinese, and lays them out in two collages:
# docs/dialogs-en.png and docs/dialogs-zh.png.
# Usage: scripts/dialog-shots.sh [UI_TESTS_EXECUTABLE]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
ensure_packages xvfb xauth imagemagick
exe="${1:-$here/build-test/tests/ui/ui_tests}"
if [ ! -x "$exe" ]; then
    echo "No widget tests at $exe; build them first (bash scripts/test.sh)." >&2
    exit 1
fi
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
KELVORA_SHOT_DIR="$shots" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC \
    ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1600x1000x24" "$exe" >/dev/null 2>&1 || true
for language in en zh; do
    mapfile -t pictures < <(ls "$shots"/*-"$language".png 2>/dev/null | sort)
    if [ "${#pictures[@]}" -eq 0 ]; then
        echo "No pictures for $language" >&2
        exit 1
    fi
    montage -label '%t' -pointsize 11 "${pictures[@]}" -background '#d8d8d8' -geometry '520x520>+8+8' -tile 5x \
        "$here/docs/dialogs-$language.png"
    echo "Wrote docs/dialogs-$language.png from ${#pictures[@]} pictures"
done
