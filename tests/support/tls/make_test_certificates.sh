#!/usr/bin/env bash
# Makes the test CA, a server certificate it signs for the test host names, and a self-signed
# "stranger" certificate for the same names that nobody trusts. Runs at build time; nothing of it is
# committed, and the keys never leave the build folder.
set -euo pipefail

out=$1
mkdir -p "$out"
cd "$out"

names="DNS:kiosk.test,DNS:b.kiosk.test,DNS:ws.kiosk.test,DNS:app.kiosk.test,DNS:localhost,IP:127.0.0.1"
curve=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)

openssl req -x509 "${curve[@]}" -keyout ca.key -out ca.pem -days 3650 -subj "/CN=Kiosk Test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null

openssl req "${curve[@]}" -keyout server.key -out server.csr -subj "/CN=kiosk.test" 2>/dev/null
printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$names" > server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 3650 \
  -extfile server.ext -out server.pem 2>/dev/null

openssl req -x509 "${curve[@]}" -keyout stranger.key -out stranger.pem -days 3650 -subj "/CN=kiosk.test" \
  -addext "subjectAltName=$names" 2>/dev/null

rm -f server.csr server.ext ca.srl
