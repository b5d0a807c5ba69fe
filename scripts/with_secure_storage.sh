#!/usr/bin/env bash
# Runs a program where it reaches the secure storage: on the desktop's session bus when one answers;
# else on a private bus with an unlocked Secret Service, as the tests run, whose keyrings are kept in
# the folder given, so that the program finds what it stored there on its next run.
#   with_secure_storage.sh <keyring folder> <program> [arguments...]
set -euo pipefail

keyrings=${1:?the keyring folder}
shift

if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
     org.freedesktop.DBus.GetId >/dev/null 2>&1; then
  exec "$@"
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
bus_pid=
child=
cleanup() {
  [ -z "$child" ] || kill "$child" 2>/dev/null || true
  kill ${GNOME_KEYRING_PID:-} $bus_pid 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
trap '[ -z "$child" ] || kill "$child" 2>/dev/null || true' INT TERM

dbus-daemon --session --fork --address="unix:path=$runtime/bus" --print-pid=3 3>"$runtime/bus.pid"
bus_pid=$(cat "$runtime/bus.pid")
export DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus"
mkdir -p "$keyrings"
# Only the keyring daemon keeps its files in that folder; the program keeps its own data where it
# always does. The password guards nothing the folder's permissions do not: it only lets the daemon
# create and open the keyring without asking.
eval "$(printf 'kiosk-local' | XDG_DATA_HOME="$keyrings" XDG_RUNTIME_DIR="$runtime" \
          gnome-keyring-daemon --unlock --components=secrets)"
# Should the bus start a keyring daemon itself later, it must use the same folder.
dbus-update-activation-environment XDG_DATA_HOME="$keyrings" XDG_RUNTIME_DIR="$runtime"
"$(dirname "$0")/await_secret_service.sh"

# A child, not exec: the bus and the keyring go when it ends, and a signal to this script reaches it.
"$@" &
child=$!
status=0
while kill -0 "$child" 2>/dev/null; do
  wait "$child" && status=0 || status=$?
done
child=
exit "$status"
