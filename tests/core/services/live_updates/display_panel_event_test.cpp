/*
 * Checks the decoding of a live-update event's data text into a DisplayPanel. fixtureText turns a
 * JSON fixture into text, which a test may alter before decodeDisplayPanelEvent parses it. Good
 * data gives a panel with its organization; data that is broken at some level makes the decoder
 * throw.
 */
#include "core/services/live_updates/display_panel_event.h"

#include "support/json_fixture.h"

#include <QJsonDocument>
#include <QTest>

#include <exception>

namespace {
QString fixtureText(const QString& name) {
  const QJsonObject document = loadJsonFixture(QStringLiteral("core/services/live_updates/fixtures/") + name);
  // Compact output has no blanks between its parts, so a test can find and replace a piece of it
  // by its exact text.
  return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
}
} // namespace

// The panel that a live-update event's data text carries, as the session decodes it.
class DisplayPanelEventTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void panelDecodesWithItsOrganizationJoinedIn() {
    const DisplayPanel panel =
        decodeDisplayPanelEvent(fixtureText(QStringLiteral("panel_updated_event.json")));
    QCOMPARE(panel.id, QStringLiteral("panel-42"));
    QCOMPARE(panel.secret, QStringLiteral("s3cr3t-42"));
    QVERIFY(panel.allowCheckIn);
    QVERIFY(panel.organization);
    QCOMPARE(panel.organization->name, QStringLiteral("Acme Offices"));
    QCOMPARE(panel.organization->countryCode, std::optional<QString>(QStringLiteral("DE")));
  }

  void localizedTextsKeepTheOrderOfTheText() {
    QString data = fixtureText(QStringLiteral("panel_updated_event.json"));
    const QString name = QStringLiteral("\"name\":\"Reception north\"");
    QVERIFY(data.contains(name));
    // The titles are spliced in as text, since QJsonObject sorts its keys and would put "es" ahead
    // of "it". French is missing, so the first title written, Benvenuti, must be returned.
    data.replace(name,
                 QStringLiteral("\"title_i18n\":{\"it\":\"Benvenuti\",\"es\":\"Bienvenidos\"},") + name);
    const DisplayPanel panel = decodeDisplayPanelEvent(data);
    QCOMPARE(panel.titleLoc.valueOrFirst(QStringLiteral("fr")), std::optional<QString>("Benvenuti"));
  }

  void malformedDataThrows_data() {
    QTest::addColumn<QString>("data");
    QTest::newRow("not JSON") << QStringLiteral("{\"data\":");
    QTest::newRow("not an object") << QStringLiteral("[1,2]");
    QTest::newRow("no data object") << QStringLiteral("{\"data\":[]}");
    QTest::newRow("empty") << QString();
    // Both fixtures are well-formed JSON, so the refusal has to come from the steps after parsing.
    QTest::newRow("not a valid panel") << fixtureText(QStringLiteral("panel_without_secret_event.json"));
    QTest::newRow("not JSON:API") << fixtureText(QStringLiteral("panel_with_broken_included_event.json"));
  }
  void malformedDataThrows() {
    QFETCH(QString, data);
    // The exception's type is left open; only a message that is not empty is asked for.
    bool thrown = false;
    try {
      decodeDisplayPanelEvent(data);
    } catch (const std::exception& error) {
      thrown = true;
      QVERIFY(!QString::fromUtf8(error.what()).isEmpty());
    }
    QVERIFY(thrown);
  }
};

QTEST_GUILESS_MAIN(DisplayPanelEventTest)
#include "display_panel_event_test.moc"
