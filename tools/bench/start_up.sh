#!/usr/bin/env bash
# Cold start to the first painted frame under Xvfb, and memory 10 s after start, of the terminal next
# to a bare Qt Widgets window built the same way. The terminal starts as it is installed, without a
# region, and as the run command starts it, with one (--region=<host>, stored at every start). Runs are
# interleaved (terminal, bare window, terminal with a region, bare window), so all see the same
# machine, and each starts a pause after the last one ended, so that no start overlaps the teardown
# of the one before. Prints a table; the ratios are the figures (aims: first frame within 1.3x both
# ways, resident memory within 2.5x), and whether the web engine or a GL renderer is mapped.
#   tools/bench/start_up.sh [build folder, default build/default] [rounds, default 20]
set -euo pipefail
# One session bus with one unlocked keyring serves every run, as a desktop's does: the terminal finds its
# secure storage running, and neither program pays for starting a bus.
if [ -z "${KIOSK_BENCH_BUS:-}" ]; then
  exec dbus-run-session -- env KIOSK_BENCH_BUS=1 "$0" "$@"
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/default}
rounds=${2:-20}
# Long enough for the X server and the bus to have dealt with the last program's end.
pause=0.5
region=kiosk.test
kiosk="$build/src/kiosk"
bare="$build/tools/bench/bench-bare-window"
[ -x "$kiosk" ] && [ -x "$bare" ] || { echo "build first: cmake --build --preset default --target kiosk bench-bare-window" >&2; exit 1; }

# The server picks a free display and names it once it listens; others may run on this machine.
home=$(mktemp -d)
named=$home/display
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
xvfb=$!
# A private keyring and home, so the terminal's secure storage works and nobody's is touched.
trap 'kill $xvfb 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 200); do [ -s "$named" ] && break; sleep 0.05; done
display=:$(head -1 "$named")
export DISPLAY=$display QT_QPA_PLATFORM=xcb

echo | HOME=$home gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
"$root/scripts/await_secret_service.sh"

# The newest process running the binary.
process_of() { pgrep -n -f "^$1" || true; }

# Shared libraries mapped by the process.
libraries() { awk '$6 ~ /\.so/ {print $6}' "/proc/$1/maps" | sort -u | wc -l; }
# Whether the web engine, Mesa's drivers or LLVM are mapped: "yes" or "no".
heavy_mapped() {
  if grep -qE 'libQt6WebEngine|libGLX_mesa|_dri\.so|libLLVM' "/proc/$1/maps"; then echo yes; else echo no; fi
}

# "<ms> <libraries>": milliseconds from start until the program prints that its first frame is
# painted, and the libraries it maps then.
first_frame() {
  local binary=$1; shift
  local log; log=$(mktemp)
  local start; start=$(date +%s%N)
  HOME=$home "$@" >"$log" 2>&1 &
  local pid=$!
  while ! grep -q "first frame painted" "$log"; do
    kill -0 $pid 2>/dev/null || { echo "the program ended before painting" >&2; cat "$log" >&2; exit 1; }
    sleep 0.002
  done
  local end; end=$(date +%s%N)
  local program; program=$(process_of "$binary")
  echo "$(((end - start) / 1000000)) $(libraries "$program")"
  kill "$program" $pid 2>/dev/null; wait $pid 2>/dev/null || true
  while kill -0 "$program" 2>/dev/null; do sleep 0.01; done
  rm -f "$log"
  sleep "$pause"
}

# "<resident KB> <PSS KB> <libraries> <heavy mapped>" 10 s after start.
idle() {
  local binary=$1; shift
  HOME=$home "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 10
  local program; program=$(process_of "$binary")
  [ -n "$program" ] || { echo "$binary is not running" >&2; exit 1; }
  local rss pss
  rss=$(awk '/^Rss:/ {print $2}' "/proc/$program/smaps_rollup")
  pss=$(awk '/^Pss:/ {print $2}' "/proc/$program/smaps_rollup")
  echo "$rss $pss $(libraries "$program") $(heavy_mapped "$program")"
  kill "$program" $pid 2>/dev/null; wait $pid 2>/dev/null || true
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
worst() { sort -n | tail -1; }

kiosk_runs=$(mktemp)
region_runs=$(mktemp)
bare_runs=$(mktemp)
region_bare_runs=$(mktemp)
for _ in $(seq "$rounds"); do
  first_frame "$kiosk" "$kiosk" --kiosk=0 >>"$kiosk_runs"
  first_frame "$bare" "$bare" >>"$bare_runs"
  first_frame "$kiosk" "$kiosk" --kiosk=0 --region="$region" >>"$region_runs"
  first_frame "$bare" "$bare" >>"$region_bare_runs"
done
read -r kiosk_rss kiosk_pss kiosk_idle_libs kiosk_heavy < <(idle "$kiosk" "$kiosk" --kiosk=0)
read -r bare_rss bare_pss bare_idle_libs bare_heavy < <(idle "$bare" "$bare")

column_of() { awk -v c="$2" '{print $c}' "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
row() { printf '%-40s %12s %12s %17s\n' "$1" "$2" "$3" "${4:-$(ratio "$2" "$3")}"; }

# The ratios of each run to the bare window's run after it: their median, and their spread, which
# says how noisy the machine was.
pair_ratios() {
  paste <(column_of "$1" 1) <(column_of "$2" 1) | awk '{printf "%.3f\n", $1 / $2}' | sort -n |
    awk '{a[NR]=$1} END {printf "%.2f (%.2f-%.2f)", a[int((NR+1)/2)], a[1], a[NR]}'
}

row "figure" "terminal" "bare window" "ratio"
row "first frame, median of $rounds, ms" "$(column_of "$kiosk_runs" 1 | median)" "$(column_of "$bare_runs" 1 | median)"
row "first frame, worst of $rounds, ms" "$(column_of "$kiosk_runs" 1 | worst)" "$(column_of "$bare_runs" 1 | worst)"
row "first frame, ratio of each pair" "" "" "$(pair_ratios "$kiosk_runs" "$bare_runs")"
row "with --region: first frame, median, ms" "$(column_of "$region_runs" 1 | median)" "$(column_of "$region_bare_runs" 1 | median)"
row "with --region: first frame, worst, ms" "$(column_of "$region_runs" 1 | worst)" "$(column_of "$region_bare_runs" 1 | worst)"
row "with --region: ratio of each pair" "" "" "$(pair_ratios "$region_runs" "$region_bare_runs")"
row "libraries mapped at the first frame" "$(column_of "$kiosk_runs" 2 | median)" "$(column_of "$bare_runs" 2 | median)"
row "libraries mapped after 10 s" "$kiosk_idle_libs" "$bare_idle_libs"
row "resident memory after 10 s, KB" "$kiosk_rss" "$bare_rss"
row "PSS after 10 s, KB" "$kiosk_pss" "$bare_pss"
row "web engine or GL renderer mapped" "$kiosk_heavy" "$bare_heavy" "-"
rm -f "$kiosk_runs" "$region_runs" "$bare_runs" "$region_bare_runs"
