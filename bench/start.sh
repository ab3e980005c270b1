#!/usr/bin/env bash
# Times Velorin's start, CreateProcess to WaitForInputIdle, beside a bare
# window's, alternated in one run. Each "--also NAME=FILE" adds another
# Velorin test build to the same run (for instance one built from an earlier
# commit, build/win64/test-programs/current/Velorin.exe of that tree).
# Run from the repository: bench/start.sh [RUNS] [--also NAME=FILE]...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
args=("${1:-9}")
[ $# -gt 0 ] && shift
while [ $# -gt 1 ] && [ "$1" = "--also" ]; do
  name=${2%%=*}
  file=$(realpath "${2#*=}")
  args+=(--also "$name=Z:${file//\//\\}")
  shift 2
done
"$root/scripts/build" win64 -j2 win_start >/dev/null
export WINEPREFIX="${WINEPREFIX:-$root/build/bench-prefix}"
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/wine-session" \
  "$root/scripts/wine-run" "$root/build/win64/win_start.exe" "${args[@]}"
