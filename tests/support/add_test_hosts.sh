#!/usr/bin/env bash
# Makes the test host names resolve to loopback, or those of the domain given (the demo's). Adds the
# line once; running it again changes nothing.
set -euo pipefail

domain=${1:-kiosk.test}
line="127.0.0.1 $domain b.$domain ws.$domain app.$domain"
hosts=/etc/hosts

if grep -qxF "$line" "$hosts"; then
  exit 0
fi
if [ ! -w "$hosts" ]; then
  echo "This line is needed in $hosts (run as root once, or add it by hand):" >&2
  echo "  $line" >&2
  exit 1
fi
echo "$line" >> "$hosts"
