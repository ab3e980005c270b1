#!/usr/bin/env bash
# Times Velorin's start, CreateProcess to WaitForInputIdle, beside a bare
# window's, alternated in one run. Run from the repository: bench/start.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
"$root/scripts/build" win64 -j2 win_start >/dev/null
export WINEPREFIX="${WINEPREFIX:-$root/build/bench-prefix}"
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/wine-session" \
  "$root/scripts/wine-run" "$root/build/win64/win_start.exe" "$runs"
