#!/usr/bin/env bash
# Times Trevik's conversion of full-HD pictures against its floor (the
# trevik_floor program: read the rp, one pass with a fixed 3-3-2 index and a
# histogram, write w x h bytes), ImageMagick (one thread) and netpbm
# (pnmquant -fs 256 | pamtogif), alternating in one run, and prints median
# times, the ratio of each to Trevik and Trevik's to its floor, PSNR against
# the original and GIF sizes; then times GIF decoding against giflib.
# With TREVIK_REF set to another Trevik binary (an older build), that one is
# timed in the same run too and its GIFs are compared with ours byte for byte.
# Usage: bench/picture_vs_peers.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/bench/script_common.sh"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-3}"
trevik="$build/bin/Trevik"
bench="$build/bench/picture_bench"
[[ -x "$trevik" ]] || { echo "no $trevik: build first" >&2; exit 1; }
floor="$build/bench/trevik_floor"
[[ -x "$floor" ]] || { echo "no $floor: build the benchmarks first" >&2; exit 1; }

work="$(mktemp -d /tmp/picture-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
cd "$work"

now() { date +%s.%N; }
# compare exits 1 when the pictures differ, which they do.
psnr() { compare -metric PSNR "$1" "$2" null: 2>&1 || true; }
calc() { awk "BEGIN { print $1 }"; }

ppmforge -seed 7 -width 1920 -height 1080 >forge.ppm 2>/dev/null
"$convert" -size 1920x1080 -seed 1 plasma:fractal -depth 8 plasma.ppm
export MAGICK_THREAD_LIMIT=1

ref="${TREVIK_REF:-}"
progs=(trevik floor magick netpbm)
[[ -n "$ref" ]] && progs+=(trevik_ref)

# One conversion by program $1 of picture $2.
convert_with() {
  case $1 in
    trevik) "$trevik" "$2.rp" >/dev/null 2>&1 || [[ $? -eq 1 ]] ;;
    trevik_ref) (cd ref && "$ref" "$2.rp" >/dev/null 2>&1 || [[ $? -eq 1 ]]) ;;
    floor) "$floor" "$2.rp" "$2.floor" ;;
    magick) "$convert" "$2.ppm" -limit thread 1 -dither FloydSteinberg -colors 256 "$2.magick.gif" ;;
    netpbm) pnmquant -fs 256 "$2.ppm" 2>/dev/null | pamtogif >"$2.netpbm.gif" 2>/dev/null ;;
  esac
}

printf '%-8s %-11s %10s %12s %10s %10s\n' picture program median_s vs_trevik PSNR_dB gif_bytes
for pic in forge plasma; do
  ppm_to_rp "$pic.ppm" "$pic.rp"
  # The older Trevik writes its GIF beside a copy of its own, made before the timing.
  [[ -n "$ref" ]] && mkdir -p ref && cp "$pic.rp" ref/
  for prog in "${progs[@]}"; do : >"t_$prog"; done
  for ((i = 0; i < runs; i++)); do
    for prog in "${progs[@]}"; do
      t0=$(now); convert_with "$prog" "$pic"; t1=$(now)
      calc "$t1 - $t0" >>"t_$prog"
    done
  done
  declare -A med=()
  for prog in "${progs[@]}"; do med[$prog]=$(median <"t_$prog"); done
  mt=${med[trevik]}
  for prog in "${progs[@]}"; do
    case $prog in
      trevik) gif=$pic.gif ;;
      trevik_ref) gif=ref/$pic.gif ;;
      floor) gif= ;;
      magick) gif=$pic.magick.gif ;;
      netpbm) gif=$pic.netpbm.gif ;;
    esac
    if [[ -n "$gif" ]]; then q=$(psnr "$pic.ppm" "$gif"); b=$(stat -c %s "$gif"); else q=-; b=-; fi
    printf '%-8s %-11s %10.3f %12.2f %10s %10s\n' "$pic" "$prog" "${med[$prog]}" "$(calc "${med[$prog]} / $mt")" "$q" "$b"
  done
  echo "$pic: Trevik takes $(printf %.2f "$(calc "$mt / ${med[floor]}")") times its floor;" \
       "it is $(printf %.2f "$(calc "${med[magick]} / $mt")") times as fast as ImageMagick" \
       "and $(printf %.2f "$(calc "${med[netpbm]} / $mt")") times as fast as netpbm;" \
       "its GIF is $(printf %.1f "$(calc "100 * $(stat -c %s "$pic.gif") / $(stat -c %s "$pic.netpbm.gif") - 100")")% larger than pamtogif's"
  if [[ -n "$ref" ]]; then
    if cmp -s "$pic.gif" "ref/$pic.gif"; then same="the same bytes"; else same="DIFFERENT bytes"; fi
    echo "$pic: the older Trevik takes $(printf %.2f "$(calc "${med[trevik_ref]} / $mt")") times as long; its GIF has $same"
  fi
  echo "$pic: sha256 of Trevik's GIF $(sha256sum "$pic.gif" | cut -c1-64)"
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
