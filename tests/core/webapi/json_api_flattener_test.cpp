/*
 * Feeds JSON:API documents to flattenJsonApiDocument and compares the flat object it returns, or
 * the error it throws, with what each row expects. The fixture rows settle what the flat form
 * looks like. The chain rows settle how deep and how widely shared it may become: chainDocument
 * builds the input and lengthAlong measures the output. The tests share no state, so they can run
 * in any order.
 */
#include "core/webapi/json_api_flattener.h"
#include "support/json_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
QJsonObject identifier(int index) {
  return {{QStringLiteral("type"), QStringLiteral("nodes")}, {QStringLiteral("id"), QString::number(index)}};
}

// Nodes 0 .. length-1, each related to the next one under every name given; node 0 is the data.
QJsonObject chainDocument(int length, const QStringList& names) {
  QJsonArray included;
  QJsonObject primary;
  for (int index = 0; index < length; ++index) {
    QJsonObject node = identifier(index);
    node.insert(QStringLiteral("attributes"), QJsonObject{{QStringLiteral("n"), index}});
    // The last node gets no "relationships" member, which is what ends the chain. With length 3,
    // node 0 points to 1, node 1 points to 2, and node 2 points nowhere.
    if (index + 1 < length) {
      QJsonObject relationships;
      // With two names both links carry the same identifier, so the paths double at each step
      // while the document grows by one node: 12 nodes give 2^11 = 2048 ways to reach the last
      // one.
      for (const QString& name : names) {
        relationships.insert(name, QJsonObject{{QStringLiteral("data"), identifier(index + 1)}});
      }
      node.insert(QStringLiteral("relationships"), relationships);
    }
    if (index == 0) {
      primary = node;
    } else {
      included.append(node);
    }
  }
  return {{QStringLiteral("data"), primary}, {QStringLiteral("included"), included}};
}

// How many nodes the flat chain holds along the relationship `name`.
int lengthAlong(QJsonObject node, const QString& name) {
  // The start node counts too, so a node without the relationship has length 1. The walk ends at
  // the first value that is not an object.
  int length = 1;
  while (node.value(name).isObject()) {
    node = node.value(name).toObject();
    ++length;
  }
  return length;
}
} // namespace

class JsonApiFlattenerTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void flattensDocuments_data() {
    QTest::addColumn<QString>("fixture");
    for (const char* name : {"nested_include", "missing_include", "without_include", "meta_not_object",
                             "resource_without_type", "relationship_not_object", "include_back_to_itself",
                             "shared_without_include", "id_not_an_integer"}) {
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

    // Only an explicit null means refusal. A fixture that lacks "expected" yields an undefined
    // value, which is not null, and is then compared as an empty object.
    if (expected.isNull()) {
      QVERIFY_THROWS_EXCEPTION(JsonApiFormatError, flattenJsonApiDocument(input, includeList));
      return;
    }
    const QJsonObject flat = flattenJsonApiDocument(input, includeList);
    QCOMPARE(QJsonDocument(flat).toJson(QJsonDocument::Compact),
             QJsonDocument(expected.toObject()).toJson(QJsonDocument::Compact));
  }

  // Resources related twice to the next one: the flat form is shared, not copied out, up to the
  // number of occurrences its readers would have to walk; longer and deeper chains are refused.
  void boundsWhatRelatedResourcesBecome_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("accepted");
    const QStringList once{QStringLiteral("next")};
    const QStringList twice{QStringLiteral("left"), QStringLiteral("right")};
    // With two names the last node occurs 2^11 = 2048 times here and 2^15 = 32768 times at 16
    // deep, both accepted. At 26 deep it would be 2^25, over 33 million, and the document is
    // refused.
    QTest::newRow("twice related, 12 deep") << 12 << twice << true;
    QTest::newRow("twice related, 16 deep") << 16 << twice << true;
    QTest::newRow("twice related, 26 deep") << 26 << twice << false;
    // The limit counts nodes and not links: kMaxFlatDepth nodes in a row pass, one more is
    // refused.
    QTest::newRow("once related, as deep as allowed") << kMaxFlatDepth << once << true;
    QTest::newRow("once related, one deeper") << kMaxFlatDepth + 1 << once << false;
    QTest::newRow("once related, 12000 deep") << 12000 << once << false;
  }

  void boundsWhatRelatedResourcesBecome() {
    QFETCH(int, length);
    QFETCH(QStringList, names);
    QFETCH(bool, accepted);
    const QJsonObject document = chainDocument(length, names);
    if (!accepted) {
      // Caught by hand because the kind is checked as well as the type. An exception that is not a
      // DecodeError passes this handler and fails the test.
      try {
        flattenJsonApiDocument(document, std::nullopt);
        QFAIL("the document was flattened");
      } catch (const DecodeError& error) {
        QCOMPARE(error.kind(), DecodeError::Kind::format);
      }
      return;
    }
    const QJsonObject data = flattenJsonApiDocument(document, std::nullopt).value(u"data").toObject();
    // Follows a single name from end to end, so the walk takes `length` steps instead of visiting
    // each of the doubled paths.
    for (const QString& name : names) {
      QCOMPARE(lengthAlong(data, name), length);
    }
    QCOMPARE(data.value(names.first()), data.value(names.last()));
  }

  void aDocumentWithoutDataKeepsItsOtherMembers() {
    const QJsonObject document{{QStringLiteral("meta"), QJsonObject{{QStringLiteral("count"), 0}}},
                               {QStringLiteral("included"), QJsonArray{}}};
    // An "included" list is dropped even when there is no data for it to serve. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(flattenJsonApiDocument(document, std::nullopt),
             (QJsonObject{{QStringLiteral("meta"), QJsonObject{{QStringLiteral("count"), 0}}}}));
  }
};

QTEST_APPLESS_MAIN(JsonApiFlattenerTest)
#include "json_api_flattener_test.moc"
