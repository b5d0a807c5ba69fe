#include "support/json_fixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {
// A fixture that is missing or not JSON of the kind is a broken checkout: nothing can go on without it,
// so the program ends with the reason, in a test as in the fake platform program.
QJsonDocument loadDocument(const QString& pathBelowTests, bool (QJsonDocument::*isKind)() const,
                           const QString& kindName) {
  QFile file(QStringLiteral(KIOSK_TEST_SOURCE_DIR "/") + pathBelowTests);
  if (!file.open(QIODevice::ReadOnly)) {
    qFatal("fixture missing: %s", qPrintable(file.fileName()));
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (!(document.*isKind)()) {
    qFatal("fixture is no JSON %s: %s %s", qPrintable(kindName), qPrintable(file.fileName()),
           qPrintable(error.errorString()));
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
