#!/usr/bin/env bash
# Benchmark report: one whole self-update of the test build of Velorin over
# loopback, from Yes to the hand-over, a few times: wall time against the
# check's fixed waits, and Velorin's CPU time as a share of one core.
#   bench/update.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build" win64 win_update test_releases >/dev/null
export WINEPREFIX="${WINEPREFIX:-$root/build/bench-prefix}"
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/wine-session" \
  "$root/scripts/wine-run" "$root/build/win64/win_update.exe" "${1:-3}"
