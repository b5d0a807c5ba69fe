/*
 * Hashes the server certificate's DER public key with SHA-256 and hands the Base64 text to
 * Chromium, which then ignores certificate errors for that key.
 */
#include "support/web_engine_for_tests.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

bool trustTestServerInWebEngine() {
  QFile certificate(QStringLiteral(KIOSK_TEST_TLS_DIR "/server.pem"));
  if (!certificate.open(QIODevice::ReadOnly)) {
    return false;
  }
  const QSslCertificate server(certificate.readAll());
  const QByteArray pin =
      QCryptographicHash::hash(server.publicKey().toDer(), QCryptographicHash::Sha256).toBase64();
  // Replaces any flags the variable held before.
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--ignore-certificate-errors-spki-list=" + pin);
  return true;
}
