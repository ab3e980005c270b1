#!/usr/bin/env bash
# Benchmark report: Velorin's gzip worker (under wine64) against gzip -dc and
# pigz -dc on the same 256 MiB file on this machine. Prints figures only.
#   bench/gunzip.sh [win64 build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win64}
work=$(mktemp -d /tmp/velorin-bench-gunzip.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The same kind of text as the Windows program generates, compressed by gzip -1.
python3 - "$work/big" <<'PY'
import sys
size = 256 << 20
with open(sys.argv[1], "wb") as out:
    done = 0
    while done < size:
        chunk = bytearray()
        while len(chunk) < (1 << 20):
            chunk += b"block %d of the big test file\r\n" % done
        take = min(size - done, 1 << 20)
        out.write(chunk[:take])
        done += take
PY
gzip -1 -n -c "$work/big" > "$work/big.gz"
rm "$work/big"
echo "input: $(stat -c %s "$work/big.gz") compressed bytes, 268435456 uncompressed"

seconds() { # command... ; prints wall seconds
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

velorin_out=$("$root/scripts/wine-run" "$build/win_gunzip.exe" "Z:${work//\//\\}\\big.gz" | tr -d '\r')
echo "$velorin_out"
velorin_s=$(echo "$velorin_out" | sed -n 's/^worker_seconds=\([0-9.]*\).*/\1/p')

gzip_s=$(seconds sh -c "gzip -dc '$work/big.gz' > '$work/gzip.out'")
pigz_s=$(seconds sh -c "pigz -dc '$work/big.gz' > '$work/pigz.out'")
cmp -s "$work/gzip.out" "$work/pigz.out" && echo "gzip and pigz outputs agree"
python3 -c 'import sys, zlib
crc = 0
with open(sys.argv[1], "rb") as f:
    for chunk in iter(lambda: f.read(1 << 20), b""):
        crc = zlib.crc32(chunk, crc)
print("gzip -dc output crc32=%08x" % crc)' "$work/gzip.out"
printf 'gzip_dc_seconds=%.3f pigz_dc_seconds=%.3f velorin_worker_seconds=%.3f\n' "$gzip_s" "$pigz_s" "$velorin_s"
printf 'throughput MiB/s: velorin=%.1f gzip=%.1f pigz=%.1f\n' \
  "$(echo "256 / $velorin_s" | bc -l)" "$(echo "256 / $gzip_s" | bc -l)" "$(echo "256 / $pigz_s" | bc -l)"
printf 'ratio velorin/gzip time=%.2f velorin/pigz time=%.2f\n' \
  "$(echo "$velorin_s / $gzip_s" | bc -l)" "$(echo "$velorin_s / $pigz_s" | bc -l)"
