#!/usr/bin/env bash
# Runs a test program with a private session bus, an unlocked Secret Service and a HOME of its own, so
# tests of the secure storage never see or change anybody's real keyring.
set -euo pipefail

if [ -z "${KIOSK_SECRET_SERVICE_STARTED:-}" ]; then
  export KIOSK_SECRET_SERVICE_STARTED=1
  exec dbus-run-session -- "$0" "$@"
fi

home=$(mktemp -d)
trap 'kill "${GNOME_KEYRING_PID:-}" 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A throw-away password for a throw-away keyring: gnome-keyring creates no collection without one.
eval "$(printf 'kiosk-test' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_PID
# Should the bus start anything later, it must see this HOME, not the user's.
dbus-update-activation-environment HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR
"$(dirname "$0")/../../scripts/await_secret_service.sh"

"$@"
