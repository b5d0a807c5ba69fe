#include "support/json_fixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTest>

namespace {
// Fails the running test, and returns an empty document, when the file is missing or not JSON of the kind.
QJsonDocument loadDocument(const QString& pathBelowTests, bool (QJsonDocument::*isKind)() const,
                           const QString& kindName) {
  QFile file(QStringLiteral(KIOSK_TEST_SOURCE_DIR "/") + pathBelowTests);
  if (!file.open(QIODevice::ReadOnly)) {
    QTest::qFail(qPrintable(QStringLiteral("fixture missing: ") + file.fileName()), __FILE__, __LINE__);
    return {};
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (!(document.*isKind)()) {
    QTest::qFail(qPrintable(QStringLiteral("fixture is no JSON %1: %2 %3")
                                .arg(kindName, file.fileName(), error.errorString())),
                 __FILE__, __LINE__);
    return {};
  }
  return document;
}
} // namespace

QJsonObject loadJsonFixture(const QString& pathBelowTests) {
  return loadDocument(pathBelowTests, &QJsonDocument::isObject, QStringLiteral("object")).object();
}

QJsonArray loadJsonFixtureArray(const QString& pathBelowTests) {
  return loadDocument(pathBelowTests, &QJsonDocument::isArray, QStringLiteral("array")).array();
}
