#include "support/json_fixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTest>

QJsonObject loadJsonFixture(const QString& pathBelowTests) {
  QFile file(QStringLiteral(KIOSK_TEST_SOURCE_DIR "/") + pathBelowTests);
  if (!file.open(QIODevice::ReadOnly)) {
    QTest::qFail(qPrintable(QStringLiteral("fixture missing: ") + file.fileName()), __FILE__, __LINE__);
    return {};
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (!document.isObject()) {
    QTest::qFail(qPrintable(QStringLiteral("fixture is no JSON object: ") + file.fileName() + u' ' +
                            error.errorString()),
                 __FILE__, __LINE__);
    return {};
  }
  return document.object();
}
