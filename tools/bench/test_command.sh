#!/usr/bin/env bash
# Times the README's test command in a fresh clone of this checkout's HEAD, on a machine that is
# already set up: once with every core, once held to two (taskset -c 0,1, so nproc says 2), and
# prints each phase (each build, each test stage) beside the whole.
#   tools/bench/test_command.sh [all|two|both, default both] [clone folder, default a new temporary one]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
which=${1:-both}
base=${2:-$(mktemp -d /tmp/kiosk-test-command.XXXXXX)}

run_in_clone() {
  local label=$1
  shift
  local clone="$base/$label"
  rm -rf "$clone"
  git clone --quiet --no-hardlinks "$root" "$clone"
  echo "[bench] $label: $* scripts/test in $clone"
  # The clone's own set-up fetches its fonts and pictures; the packages are there already.
  (cd "$clone" && "$@" env CI=true scripts/test) >"$base/$label.log" 2>&1 || echo "[bench] $label: FAILED (see $base/$label.log)"
  grep '^\[time\]' "$base/$label.log" | sed "s/^\[time\]/[bench] $label:/"
}

case $which in
  all | both) run_in_clone all-cores ;;
esac
case $which in
  two | both) run_in_clone two-cores taskset -c 0,1 ;;
esac
