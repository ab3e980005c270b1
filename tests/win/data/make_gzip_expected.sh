#!/usr/bin/env bash
# Writes what `gzip -dc` gives for each real gzip file (partial output of a
# damaged file included), the reference of the Windows-side tests.
set -u
here=$(cd "$(dirname "$0")" && pwd)
fixtures=${1:-$here/../../data/real/gzip}
mkdir -p "$here/gzip-dc"
for f in "$fixtures"/*; do
  gzip -dc < "$f" > "$here/gzip-dc/$(basename "$f").out" 2>/dev/null || true
done
