#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build, all at once, and fails when one finds a crash.
#   run_fuzz_targets.sh <build folder> [seconds at most per target]
# Each target tries its fixed number of inputs from a fixed seed, so a fresh checkout (CI) always
# meets the same inputs: a red run is a fault of the code, never bad luck. The time is only a bound.
# The corpus starts afresh in <build>/corpus/<name>/ each time for the same reason (and Qt's hashes
# get a fixed seed); a crash input lands in <build>/crashes/<name>/.
set -uo pipefail
build=$1
seconds=${2:-120}
manifest="$build/fuzz_targets.tsv"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_HASH_SEED=0

names=()
while IFS=$'\t' read -r name program max_len runs dictionary folders; do
  names+=("$name")
  rm -rf "$build/corpus/$name"
  mkdir -p "$build/corpus/$name" "$build/crashes/$name"
  options=(-seed=1 -runs="$runs" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048
           -artifact_prefix="$build/crashes/$name/")
  [ "$dictionary" != - ] && options+=(-dict="$dictionary")
  # libFuzzer stops at a folder that does not exist: a target may have no regressions yet.
  corpus=("$build/corpus/$name")
  for folder in $folders; do
    [ -d "$folder" ] && corpus+=("$folder")
  done
  "$program" "${options[@]}" "${corpus[@]}" >"$build/crashes/$name.log" 2>&1 &
  echo $! >"$build/crashes/$name.pid"
done <"$manifest"

failed=0
for name in "${names[@]}"; do
  log="$build/crashes/$name.log"
  if wait "$(cat "$build/crashes/$name.pid")"; then
    done_runs=$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo "?")
    echo "[fuzz] $name: no crash in ${done_runs} runs"
  else
    failed=1
    saved=$(grep -o "written to [^ ]*" "$log" | tail -1 | cut -d' ' -f3)
    echo "[fuzz] $name: CRASH, input saved at ${saved:-?} (log: $log)"
    echo "[fuzz]   once mended, keep that input in tests/fuzz/regressions/$name/"
    grep -m1 -E "ERROR: |runtime error|fuzz finding" "$log" | sed 's/^/[fuzz]   /'
  fi
  rm -f "$build/crashes/$name.pid"
done
exit "$failed"
