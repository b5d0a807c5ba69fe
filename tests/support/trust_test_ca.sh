#!/usr/bin/env bash
# Adds the test CA of this build to the system trust store, the way a deployment trusts a private CA,
# so that the real program started by the end-to-end tests trusts the fake platform server. Each build
# folder makes its own CA; running this again for the same CA changes nothing. A second argument names
# the file otherwise (the demo's CA).
set -euo pipefail

ca=$1
name=${2:-kiosk-test-ca}
fingerprint=$(openssl x509 -noout -fingerprint -sha256 -in "$ca" | tr -d ':' | cut -d= -f2 | cut -c1-16)
target=/usr/local/share/ca-certificates/$name-$fingerprint.crt

if [ -f "$target" ]; then
  exit 0
fi
if [ ! -w /usr/local/share/ca-certificates ]; then
  echo "The fake platform's CA is needed in the system trust store (run as root once):" >&2
  echo "  cp $ca $target && update-ca-certificates" >&2
  exit 1
fi
cp "$ca" "$target"
update-ca-certificates >/dev/null
