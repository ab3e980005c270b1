#!/usr/bin/env bash
# Times a 24-megapixel JPEG shown in the picture box, whole-picture path
# against the row-by-row path, with each path's peak memory growth.
# Run from the repository: bench/picture.sh [FILE.jpg]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build" win64 win_picture_decode >/dev/null
export WINEPREFIX="${WINEPREFIX:-$root/build/bench-prefix}"
args=()
[ $# -gt 0 ] && args=("Z:$(realpath "$1")")
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/wine-session" \
  "$root/scripts/wine-run" "$root/build/win64/win_picture_decode.exe" "${args[@]}"
