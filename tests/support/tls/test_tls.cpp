#include "support/tls/test_tls.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

#include <stdexcept>

namespace {

QByteArray readTlsFile(const QString& name) {
  QFile file(QStringLiteral(KIOSK_TEST_TLS_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("missing test certificate file " + name.toStdString());
  }
  return file.readAll();
}

QSslConfiguration serverConfigurationFor(const QString& stem) {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(QSslCertificate(readTlsFile(stem + QStringLiteral(".pem"))));
  configuration.setPrivateKey(QSslKey(readTlsFile(stem + QStringLiteral(".key")), QSsl::Ec));
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
  return configuration;
}

} // namespace

void TestTls::trustTestCa() {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificates(QSslCertificate::fromData(readTlsFile(QStringLiteral("ca.pem"))));
  QSslConfiguration::setDefaultConfiguration(configuration);
}

QSslConfiguration TestTls::serverConfiguration() {
  return serverConfigurationFor(QStringLiteral("server"));
}

QSslConfiguration TestTls::strangerConfiguration() {
  return serverConfigurationFor(QStringLiteral("stranger"));
}
