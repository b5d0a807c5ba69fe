#pragma once

#include <QSslConfiguration>

// The certificates made at build time for the test host names (see make_test_certificates.sh).
namespace TestTls {

// Adds the test CA to the default TLS configuration of this process, the way a deployment adds a
// private CA to the system trust store. Every network manager created afterwards trusts it.
void trustTestCa();

// The fake platform server's configuration: a certificate the test CA signed.
QSslConfiguration serverConfiguration();

// The same from a folder that holds server.pem and server.key (EC), made the same way; throws
// std::runtime_error when either is missing.
QSslConfiguration serverConfigurationIn(const QString& folder);

// A self-signed certificate for the same names that nobody trusts.
QSslConfiguration strangerConfiguration();

} // namespace TestTls
