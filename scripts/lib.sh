# Shared by scripts/test and scripts/run.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The set-up runs again only when it changed or never finished here.
ensure_setup() {
  if ! sha256sum --status -c "$root/.cache/setup.stamp" 2>/dev/null; then
    "$root/scripts/setup"
  fi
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
