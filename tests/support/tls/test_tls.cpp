/*
 * Reads certificates and keys from a folder and turns them into TLS configurations. The server
 * variants share one helper and differ in file stem and folder, while the CA goes into the
 * process-wide default. A file that cannot be opened throws, so no configuration is made without
 * it.
 */
#include "support/tls/test_tls.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

#include <stdexcept>

namespace {

const QString kTestTlsFolder = QStringLiteral(KIOSK_TEST_TLS_DIR);

QByteArray readTlsFile(const QString& name, const QString& folder = kTestTlsFolder) {
  QFile file(folder + u'/' + name);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("missing certificate file " + file.fileName().toStdString());
  }
  return file.readAll();
}

// The stem names a pair: "server" reads server.pem and server.key from the folder.
QSslConfiguration serverConfigurationFor(const QString& stem, const QString& folder = kTestTlsFolder) {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(QSslCertificate(readTlsFile(stem + QStringLiteral(".pem"), folder)));
  configuration.setPrivateKey(QSslKey(readTlsFile(stem + QStringLiteral(".key"), folder), QSsl::Ec));
  // The server asks its clients for no certificate; this does not loosen the clients' own check of
  // the server.
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
  return configuration;
}

} // namespace

void TestTls::trustTestCa() {
  // Starts from the current default, so the CAs already in it stay trusted.
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificates(QSslCertificate::fromData(readTlsFile(QStringLiteral("ca.pem"))));
  QSslConfiguration::setDefaultConfiguration(configuration);
}

QSslConfiguration TestTls::serverConfiguration() {
  return serverConfigurationFor(QStringLiteral("server"));
}

QSslConfiguration TestTls::serverConfigurationIn(const QString& folder) {
  return serverConfigurationFor(QStringLiteral("server"), folder);
}

QSslConfiguration TestTls::strangerConfiguration() {
  return serverConfigurationFor(QStringLiteral("stranger"));
}
