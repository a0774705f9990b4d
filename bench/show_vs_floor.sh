#!/usr/bin/env bash
# Times show's loading of a full-HD picture against its floor (show_floor, a
# minimal Xlib program that reads, converts and puts the same picture) and
# ImageMagick's display, in turns in one run on a private 24-bit Xvfb:
# each run is the time from the program's start until its window shows the
# whole picture (time_to_screen watches the screen), with the processor time
# of the program and of the X server on the way. Prints the medians of each
# and the ratios show/floor and display/show.
# Usage: bench/show_vs_floor.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/bench/script_common.sh"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-15}"
show="$build/bin/show"
floor="$build/bench/show_floor"
watch="$build/bench/time_to_screen"
for p in "$show" "$floor" "$watch"; do
  [[ -x "$p" ]] || { echo "no $p: build first (with VELMO_BENCH on)" >&2; exit 1; }
done
command -v display >/dev/null || { echo "no display (ImageMagick): run scripts/setup" >&2; exit 1; }

work="$(mktemp -d /tmp/show-bench-XXXXXX)"
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# A server of our own, large enough for the picture at show's window place.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 2560x1600x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$fd" number || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"

# A smooth 1920 x 1080 picture, as PPM for display and as rp.
"$convert" -size 1920x1080 -seed 3 plasma:fractal -blur 0x2 -depth 8 picture.ppm
ppm_to_rp picture.ppm scene_erg_1_1.rp

calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }
# The median of column $2 of file $1.
column_median() { awk -v c="$2" '{print $c}' "$1" | median; }

# Each line of t_<program>: seconds to the screen, the program's processor
# seconds, the server's processor seconds meanwhile.
export XVFB_PID="$xvfb_pid"
: >t_show; : >t_floor; : >t_display
# Each round runs the three in a new random order: what ran before leaves the
# server's memory in a state that makes the next program's pixmaps cheaper or
# dearer (fresh pages or reused ones), and no program should always follow
# the same one.
for ((i = 0; i < runs; i++)); do
  for p in $(printf '%s\n' show floor display | shuf); do
    case $p in
      show) "$watch" scene_erg_1_1.rp "$show" 0 0 1 >>t_show ;;
      floor) "$watch" scene_erg_1_1.rp "$floor" scene_erg_1_1.rp >>t_floor ;;
      display) "$watch" scene_erg_1_1.rp display -geometry +170+200 picture.ppm >>t_display ;;
    esac
  done
done
declare -A med
for p in floor show display; do med[$p]=$(column_median "t_$p" 1); done
printf '%-8s %12s %8s %14s %14s\n' program to_screen_s ratio program_cpu_s server_cpu_s
for p in floor show display; do
  printf '%-8s %12.4f %8s %14.4f %14.4f\n' "$p" "${med[$p]}" "$(calc "${med[$p]} / ${med[floor]}")" \
    "$(column_median "t_$p" 2)" "$(column_median "t_$p" 3)"
done
echo "show takes $(calc "${med[show]} / ${med[floor]}") times its floor to the screen; display takes" \
     "$(calc "${med[display]} / ${med[show]}") times" \
     "show ($runs runs each, 1920x1080, medians)"
