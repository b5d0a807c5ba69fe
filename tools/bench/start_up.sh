#!/usr/bin/env bash
# Cold start to the first painted frame under Xvfb, and resident memory 10 s after start, of the
# terminal next to a bare Qt Widgets window built the same way. Prints a table; the ratios are the
# figures (aim: both within 1.5x).
#   tools/bench/start_up.sh [build folder, default build/default] [runs, default 5]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/default}
runs=${2:-5}
kiosk="$build/src/kiosk"
bare="$build/tools/bench/bench-bare-window"
[ -x "$kiosk" ] && [ -x "$bare" ] || { echo "build first: cmake --build --preset default" >&2; exit 1; }

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 0.5
export DISPLAY=$display QT_QPA_PLATFORM=xcb

# A private keyring and home, so the terminal's secure storage works and nobody's is touched.
home=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$home"' EXIT

# Milliseconds from start until the program prints that its first frame is painted.
first_frame_ms() {
  local log; log=$(mktemp)
  local start; start=$(date +%s%N)
  HOME=$home "$@" >"$log" 2>&1 &
  local pid=$!
  while ! grep -q "first frame painted" "$log"; do
    kill -0 $pid 2>/dev/null || { echo "the program ended before painting" >&2; cat "$log" >&2; exit 1; }
    sleep 0.005
  done
  local end; end=$(date +%s%N)
  kill $pid; wait $pid 2>/dev/null || true
  rm -f "$log"
  echo $(((end - start) / 1000000))
}

# Resident memory in KB, 10 s after start, of the newest process running the binary given first.
idle_rss_kb() {
  local binary=$1; shift
  HOME=$home "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 10
  local program; program=$(pgrep -n -f "^$binary") || { echo "$binary is not running" >&2; exit 1; }
  local rss; rss=$(awk '/VmRSS/ {print $2}' "/proc/$program/status")
  kill "$program" $pid 2>/dev/null; wait $pid 2>/dev/null || true
  echo "$rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

run_with_keyring() { dbus-run-session -- sh -c 'echo | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; exec "$@"' sh "$@"; }

bare_ms=$(for _ in $(seq "$runs"); do first_frame_ms "$bare"; done | median)
kiosk_ms=$(for _ in $(seq "$runs"); do first_frame_ms run_with_keyring "$kiosk" --kiosk=0; done | median)
bare_kb=$(idle_rss_kb "$bare" "$bare")
kiosk_kb=$(idle_rss_kb "$kiosk" run_with_keyring "$kiosk" --kiosk=0)

printf '%-32s %12s %12s %8s\n' "figure" "terminal" "bare window" "ratio"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
printf '%-32s %12s %12s %8s\n' "first frame, median ms" "$kiosk_ms" "$bare_ms" "$(ratio "$kiosk_ms" "$bare_ms")"
printf '%-32s %12s %12s %8s\n' "resident memory after 10 s, KB" "$kiosk_kb" "$bare_kb" "$(ratio "$kiosk_kb" "$bare_kb")"
