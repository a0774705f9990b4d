#!/usr/bin/env bash
# Times Trevik's conversion of full-HD pictures against ImageMagick (one
# thread) and netpbm (pnmquant -fs 256 | pamtogif), alternating in one run,
# and prints median times, ratios, PSNR against the original and GIF sizes;
# then times GIF decoding against giflib.
# Usage: bench/picture_vs_peers.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-3}"
trevik="$build/bin/Trevik"
bench="$build/bench/picture_bench"
convert=/usr/bin/convert
[[ -x "$convert" ]] || convert=convert
[[ -x "$trevik" ]] || { echo "no $trevik: build first" >&2; exit 1; }

work="$(mktemp -d /tmp/picture-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# An rp picture from a binary 8-bit PPM: the header x1 y1 x2 y2, then RGB.
ppm_to_rp() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
fields, i = [], 0
while len(fields) < 4:
    while d[i:i+1].isspace(): i += 1
    if d[i:i+1] == b'#':
        while d[i:i+1] != b'\n': i += 1
        continue
    j = i
    while not d[j:j+1].isspace(): j += 1
    fields.append(d[i:j]); i = j
i += 1
w, h, maxval = int(fields[1]), int(fields[2]), int(fields[3])
assert fields[0] == b'P6' and maxval == 255
open(sys.argv[2], 'wb').write(struct.pack('<4H', 0, 0, w, h) + d[i:i + w * h * 3])
PY
}

now() { date +%s.%N; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
# compare exits 1 when the pictures differ, which they do.
psnr() { compare -metric PSNR "$1" "$2" null: 2>&1 || true; }
calc() { awk "BEGIN { print $1 }"; }

ppmforge -seed 7 -width 1920 -height 1080 >forge.ppm 2>/dev/null
"$convert" -size 1920x1080 -seed 1 plasma:fractal -depth 8 plasma.ppm
export MAGICK_THREAD_LIMIT=1

printf '%-8s %-11s %10s %8s %10s %10s\n' picture program median_s ratio PSNR_dB gif_bytes
for pic in forge plasma; do
  ppm_to_rp "$pic.ppm" "$pic.rp"
  : >t_trevik; : >t_magick; : >t_netpbm
  for ((i = 0; i < runs; i++)); do
    t0=$(now); "$trevik" "$pic.rp" >/dev/null 2>&1 || [[ $? -eq 1 ]]; t1=$(now)
    calc "$t1 - $t0" >>t_trevik
    t0=$(now); "$convert" "$pic.ppm" -limit thread 1 -dither FloydSteinberg -colors 256 "$pic.magick.gif"; t1=$(now)
    calc "$t1 - $t0" >>t_magick
    t0=$(now); pnmquant -fs 256 "$pic.ppm" 2>/dev/null | pamtogif >"$pic.netpbm.gif" 2>/dev/null; t1=$(now)
    calc "$t1 - $t0" >>t_netpbm
  done
  mt=$(median <t_trevik); mm=$(median <t_magick); mn=$(median <t_netpbm)
  for prog in trevik magick netpbm; do
    case $prog in
      trevik) m=$mt; gif=$pic.gif ;;
      magick) m=$mm; gif=$pic.magick.gif ;;
      netpbm) m=$mn; gif=$pic.netpbm.gif ;;
    esac
    ratio=$(calc "$m / $mt")
    printf '%-8s %-11s %10.3f %8.2f %10s %10s\n' "$pic" "$prog" "$m" "$ratio" "$(psnr "$pic.ppm" "$gif")" \
      "$(stat -c %s "$gif")"
  done
  echo "$pic: Trevik is $(printf %.2f "$(calc "$mm / $mt")") times as fast as ImageMagick;" \
       "its GIF is $(printf %.1f "$(calc "100 * $(stat -c %s "$pic.gif") / $(stat -c %s "$pic.netpbm.gif") - 100")")% larger than pamtogif's"
done

echo
echo "Decoding forge.gif (Trevik's) with gif2rgb, the process, $runs runs:"
: >t_gif2rgb
for ((i = 0; i < runs; i++)); do
  t0=$(now); gif2rgb -1 -o /dev/null forge.gif; t1=$(now)
  calc "$t1 - $t0" >>t_gif2rgb
done
echo "gif2rgb median: $(median <t_gif2rgb) s"
if [[ -x "$bench" ]]; then
  echo "Our reader against giflib's, in one process on the same bytes:"
  PICTURE_BENCH_GIF="$work/forge.gif" "$bench" --benchmark_filter='Decode' 2>/dev/null | grep -E 'BM_|Benchmark'
else
  echo "(no $bench: build the benchmarks for the in-process decoder comparison)"
fi
