#!/bin/sh
# Makes the certificates of the fetcher's TLS tests (run once; the files are kept in the
# repository so the tests need no openssl). Two authorities, each with a server
# certificate for 127.0.0.1 and localhost: "trusted" is added to the test's own trusted
# set, "stranger" never is. Valid from 2000 to 2125, so a clock set wrong either way
# does not matter.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/ca.conf" <<CONF
[ca]
default_ca = test
[test]
database = $work/index.txt
new_certs_dir = $work
serial = $work/serial
default_md = sha256
policy = any
copy_extensions = none
[any]
commonName = supplied
[authority]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
authorityKeyIdentifier = keyid
CONF
for ca in trusted stranger; do
    : > "$work/index.txt"
    echo 1000 > "$work/serial"
    openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
        -subj "/CN=Kelmora test authority ($ca)" -keyout "$work/$ca-ca.key" -out "$work/$ca-ca.csr"
    openssl ca -batch -notext -config "$work/ca.conf" -selfsign -keyfile "$work/$ca-ca.key" \
        -startdate 20000101000000Z -enddate 21250101000000Z -extensions authority \
        -in "$work/$ca-ca.csr" -out "$ca-ca.pem"
    openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
        -subj "/CN=127.0.0.1" -keyout "$ca-server.key" -out "$work/$ca-server.csr"
    openssl ca -batch -notext -config "$work/ca.conf" -cert "$ca-ca.pem" -keyfile "$work/$ca-ca.key" \
        -startdate 20000101000000Z -enddate 21250101000000Z -extensions server \
        -in "$work/$ca-server.csr" -out "$ca-server.pem"
done
