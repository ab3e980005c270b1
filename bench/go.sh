#!/usr/bin/env bash
# Times "<--Go!" to the picture painted, for a 64 KB and a 24-megapixel JPEG,
# beside the floor program doing the same with system calls alone, and prints
# the peak memory each adds. "--velorin FILE" times another Velorin test build
# (for instance build/win64/test-programs/current/Velorin.exe of an earlier
# commit's tree) in place of this tree's; each "--also NAME=FILE" adds one to
# the same run, its Goes alternated with the others' (a before and an after).
# Run from the repository: bench/go.sh [RUNS] [--velorin FILE] [--also NAME=FILE]...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
args=(--runs "${1:-7}")
[ $# -gt 0 ] && shift
while [ $# -gt 1 ]; do
  case "$1" in
    --velorin)
      file=$(realpath "$2")
      args+=(--velorin "Z:${file//\//\\}")
      ;;
    --also)
      name=${2%%=*}
      file=$(realpath "${2#*=}")
      args+=(--also "$name=Z:${file//\//\\}")
      ;;
    *) break ;;
  esac
  shift 2
done
"$root/scripts/build" win64 -j2 win_go >/dev/null
work="$root/build/bench-go"
mkdir -p "$work"
picture() {
  [ -f "$work/$1" ] || convert -seed 1 -size "$2" gradient:navy-orange -attenuate 0.4 +noise Gaussian -quality 88 \
    "$work/$1"
}
picture 64kb.jpg 640x480
picture 24mp.jpg 6000x4000
export WINEPREFIX="${WINEPREFIX:-$root/build/bench-prefix}"
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/wine-session" \
  "$root/scripts/wine-run" "$root/build/win64/win_go.exe" "${args[@]}" "Z:$work/64kb.jpg" "Z:$work/24mp.jpg"
