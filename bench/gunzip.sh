#!/usr/bin/env bash
# Benchmark report: Velorin's decompression (under wine64, as the window
# runs it) against gzip -dc and pigz -dc on the same 256 MiB files on this
# machine. Prints figures only.
#   bench/gunzip.sh [win64 build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win64}
work=$(mktemp -d /tmp/velorin-bench-gunzip.XXXXXX)
trap 'rm -rf "$work"' EXIT
size=$((256 << 20))

# Arithmetic on decimal figures (awk, which every Debian has).
calc() { awk "BEGIN { print $1 }"; }

seconds() { # command...: prints the wall time in seconds
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  calc "$end - $start"
}

best_of_two() {
  local a b
  a=$(seconds "$@")
  b=$(seconds "$@")
  calc "$a < $b ? $a : $b"
}

crc_of() {
  python3 -c 'import sys, zlib
crc = 0
with open(sys.argv[1], "rb") as f:
    for chunk in iter(lambda: f.read(1 << 20), b""):
        crc = zlib.crc32(chunk, crc)
print("%08x" % crc)' "$1"
}

bench_one() { # label, gzip file
  local label=$1 gz=$2
  echo "== $label: $(stat -c %s "$gz") compressed bytes, $size uncompressed"
  local out velorin_s gzip_s pigz_s
  out=$("$root/scripts/wine-run" "$build/win_gunzip.exe" "Z:${gz//\//\\}" | tr -d '\r')
  echo "$out"
  velorin_s=$(echo "$out" | sed -n 's/^worker_seconds=\([0-9.]*\).*/\1/p')
  # Best of two runs each, as for the worker.
  gzip_s=$(best_of_two sh -c "gzip -dc '$gz' > '$work/gzip.out'")
  pigz_s=$(best_of_two sh -c "pigz -dc '$gz' > '$work/pigz.out'")
  cmp -s "$work/gzip.out" "$work/pigz.out" && echo "gzip and pigz outputs agree"
  echo "gzip -dc output crc32=$(crc_of "$work/gzip.out")"
  rm -f "$work/gzip.out" "$work/pigz.out"
  printf 'seconds: velorin worker=%.3f gzip -dc=%.3f pigz -dc=%.3f\n' "$velorin_s" "$gzip_s" "$pigz_s"
  printf 'throughput MiB/s: velorin=%.1f gzip=%.1f pigz=%.1f\n' \
    "$(calc "256 / $velorin_s")" "$(calc "256 / $gzip_s")" "$(calc "256 / $pigz_s")"
  printf 'throughput ratio: velorin/gzip=%.2f velorin/pigz=%.2f\n' \
    "$(calc "$gzip_s / $velorin_s")" "$(calc "$pigz_s / $velorin_s")"
}

# Repetitive text, as the Windows-side test generates it.
python3 - "$work/text" "$size" <<'PY'
import sys
size = int(sys.argv[2])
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
gzip -6 -n -c "$work/text" > "$work/text.gz" && rm "$work/text"
bench_one "repetitive text" "$work/text.gz"
rm "$work/text.gz"

# Random bytes in base64: compresses to about three quarters, far harder to inflate.
head -c $((size / 4 * 3)) /dev/urandom > "$work/random"
base64 -w 76 "$work/random" > "$work/b64" && rm "$work/random"
truncate -s "$size" "$work/b64"
gzip -6 -n -c "$work/b64" > "$work/b64.gz" && rm "$work/b64"
bench_one "random base64 text" "$work/b64.gz"
