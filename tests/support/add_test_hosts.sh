#!/usr/bin/env bash
# Makes the test host names resolve to loopback. Adds the line once; running it again changes nothing.
set -euo pipefail

line="127.0.0.1 kiosk.test b.kiosk.test ws.kiosk.test app.kiosk.test"
hosts=/etc/hosts

if grep -qxF "$line" "$hosts"; then
  exit 0
fi
if [ ! -w "$hosts" ]; then
  echo "The tests need this line in $hosts (run the tests as root once, or add it by hand):" >&2
  echo "  $line" >&2
  exit 1
fi
echo "$line" >> "$hosts"
