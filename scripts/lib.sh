# Shared by scripts/test and scripts/run.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The set-up runs again only when it changed or never finished here.
ensure_setup() {
  if ! sha256sum --status -c "$root/.cache/setup.stamp" 2>/dev/null; then
    "$root/scripts/setup"
  fi
}

build_preset() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
}
