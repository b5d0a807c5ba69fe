#!/usr/bin/env bash
# Makes the test CA, a server certificate it signs for the test host names, and a self-signed
# "stranger" certificate for the same names that nobody trusts. Runs at build time; nothing of it is
# committed, and the keys never leave the folder. Optional arguments: another domain and CA name (the
# demo's, which the set-up makes in .cache/).
set -euo pipefail

out=$1
domain=${2:-kiosk.test}
ca_name=${3:-Kiosk Test CA}
mkdir -p "$out"
cd "$out"

names="DNS:$domain,DNS:b.$domain,DNS:ws.$domain,DNS:app.$domain,DNS:localhost,IP:127.0.0.1"
curve=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)

openssl req -x509 "${curve[@]}" -keyout ca.key -out ca.pem -days 3650 -subj "/CN=$ca_name" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -addext "nameConstraints=critical,permitted;DNS:$domain,permitted;DNS:localhost,permitted;IP:127.0.0.1/255.255.255.255" \
  2>/dev/null

openssl req "${curve[@]}" -keyout server.key -out server.csr -subj "/CN=$domain" 2>/dev/null
printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$names" > server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 3650 \
  -extfile server.ext -out server.pem 2>/dev/null

openssl req -x509 "${curve[@]}" -keyout stranger.key -out stranger.pem -days 3650 -subj "/CN=$domain" \
  -addext "subjectAltName=$names" 2>/dev/null

# The system trusts this CA: it may vouch only for these names, and its key goes once it has signed.
rm -f server.csr server.ext ca.srl ca.key
