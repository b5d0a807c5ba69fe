#!/usr/bin/env bash
# Waits until the Secret Service just started holds its bus name. gnome-keyring-daemon returns before
# it does, and a program that asks in between makes the bus start a second daemon of its own: one
# without the password, so without a collection to store anything in.
set -euo pipefail

if ! gdbus wait --session --timeout 20 org.freedesktop.secrets; then
  echo "$(basename "$0"): the keyring daemon took no bus name within 20 s" >&2
  exit 1
fi
