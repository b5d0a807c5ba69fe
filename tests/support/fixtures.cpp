/*
 * Parses a file below KIOSK_TEST_SOURCE_DIR, or throws with the path in the message.
 */
#include "support/fixtures.h"

#include <QFile>
#include <QJsonDocument>

#include <stdexcept>

QJsonObject loadJsonFixture(const QString& pathBelowTests) {
  QFile file(QStringLiteral(KIOSK_TEST_SOURCE_DIR "/") + pathBelowTests);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("missing fixture " + pathBelowTests.toStdString());
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  // Bad syntax leaves a null document, so this check catches it as well as a top-level array.
  if (!document.isObject()) {
    throw std::runtime_error("fixture is not a JSON object: " + pathBelowTests.toStdString());
  }
  return document.object();
}
