#include "core/webapi/json_api_flattener.h"
#include "support/json_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

class JsonApiFlattenerTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void flattensDocuments_data() {
    QTest::addColumn<QString>("fixture");
    for (const char* name : {"nested_include", "missing_include", "without_include", "meta_not_object",
                             "resource_without_type", "relationship_not_object"}) {
      QTest::newRow(name) << QStringLiteral("core/webapi/fixtures/flatten_%1.json").arg(QLatin1String(name));
    }
  }

  // Each fixture holds the document, the include list and the expected flat document (null when
  // the document must be refused).
  void flattensDocuments() {
    QFETCH(QString, fixture);
    const QJsonObject testCase = loadJsonFixture(fixture);
    const QJsonValue include = testCase.value(QStringLiteral("include"));
    const std::optional<QString> includeList =
        include.isString() ? std::optional(include.toString()) : std::nullopt;
    const QJsonObject input = testCase.value(QStringLiteral("input")).toObject();
    const QJsonValue expected = testCase.value(QStringLiteral("expected"));

    if (expected.isNull()) {
      QVERIFY_THROWS_EXCEPTION(JsonApiFormatError, flattenJsonApiDocument(input, includeList));
      return;
    }
    const QJsonObject flat = flattenJsonApiDocument(input, includeList);
    QCOMPARE(QJsonDocument(flat).toJson(QJsonDocument::Compact),
             QJsonDocument(expected.toObject()).toJson(QJsonDocument::Compact));
  }

  void aDocumentWithoutDataKeepsItsOtherMembers() {
    const QJsonObject document{{QStringLiteral("meta"), QJsonObject{{QStringLiteral("count"), 0}}},
                               {QStringLiteral("included"), QJsonArray{}}};
    QCOMPARE(flattenJsonApiDocument(document, std::nullopt),
             (QJsonObject{{QStringLiteral("meta"), QJsonObject{{QStringLiteral("count"), 0}}}}));
  }
};

QTEST_APPLESS_MAIN(JsonApiFlattenerTest)
#include "json_api_flattener_test.moc"
