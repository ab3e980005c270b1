#!/usr/bin/env bash
# Times "<--Go!" to the picture shown, for a small and a 24-megapixel JPEG,
# against a plain loopback transfer of the same files; prints Velorin's peak
# memory too. Run from the repository: bench/go.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build" win64 win_go Velorin >/dev/null
work="$root/build/bench-go"
mkdir -p "$work"
[ -f "$work/small.jpg" ] || convert -size 640x480 gradient:navy-orange -attenuate 0.4 +noise Gaussian -quality 88 "$work/small.jpg"
[ -f "$work/24mp.jpg" ] || convert -size 6000x4000 gradient:navy-orange -attenuate 0.4 +noise Gaussian -quality 88 "$work/24mp.jpg"
export WINEPREFIX="${WINEPREFIX:-$root/build/bench-prefix}"
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/wine-session" \
  "$root/scripts/wine-run" "$root/build/win64/win_go.exe" "Z:$work/small.jpg" "Z:$work/24mp.jpg"
