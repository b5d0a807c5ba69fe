# Shared by scripts/test and scripts/run.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The set-up runs again only when it changed or never finished here; then every tool it installs must
# be here, whoever removed one since.
ensure_setup() {
  if ! sha256sum --status -c "$root/.cache/setup.stamp" 2>/dev/null; then
    "$root/scripts/setup"
  fi
  "$root/scripts/check_tools"
}

# The presets decide the warning gate: warnings fail every build but the fuzz one, here as in CI.
configure_preset() {
  cmake --preset "$1" >/dev/null
}

build_preset() {
  local preset=$1
  configure_preset "$preset"
  cmake --build --preset "$preset"
}

# Runs one phase of a script and notes its time; phase_summary prints them all with the whole.
phase_times=()
phase_started=$(date +%s)
phase() {
  local name=$1 start status=0
  shift
  start=$(date +%s)
  "$@" || status=$?
  phase_times+=("$name: $(($(date +%s) - start)) s")
  echo "[time] $name: $(($(date +%s) - start)) s"
  return "$status"
}
phase_summary() {
  local line
  echo "[time] phases on $(nproc) cores:"
  for line in "${phase_times[@]}"; do echo "[time]   $line"; done
  echo "[time]   whole: $(($(date +%s) - phase_started)) s"
}
