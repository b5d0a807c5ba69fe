#include "core/webapi/path_segment.h"

#include <QNetworkRequest>
#include <QTest>
#include <QUrl>

// What goes on the wire is the URL after QUrl's parsing and the dot-segment removal Qt applies before
// sending; the id must still be the one segment between "bookings" and "check-in".
class PathSegmentTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void anIdStaysInItsSegment_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("segment");
    QTest::newRow("plain") << "42" << QByteArray("42");
    QTest::newRow("dot") << "." << QByteArray("%252E");
    QTest::newRow("dot dot") << ".." << QByteArray("%252E%252E");
    QTest::newRow("three dots") << "..." << QByteArray("...");
    QTest::newRow("dots around a slash") << "../.." << QByteArray("..%2F..");
    QTest::newRow("encoded dots") << "%2E%2E" << QByteArray("%252E%252E");
    QTest::newRow("query") << "a?b=1" << QByteArray("a%3Fb%3D1");
    QTest::newRow("fragment") << "a#b" << QByteArray("a%23b");
    QTest::newRow("back slash") << "..\\.." << QByteArray("..%5C..");
  }

  void anIdStaysInItsSegment() {
    QFETCH(QString, id);
    QFETCH(QByteArray, segment);
    const QUrl address(QStringLiteral("https://kiosk.test/api/v1/bookings/") + pathSegment(id) +
                       QStringLiteral("/check-in"));
    const QNetworkRequest request(address);
    const QByteArray sent = request.url().toEncoded(QUrl::NormalizePathSegments);
    QCOMPARE(sent, "https://kiosk.test/api/v1/bookings/" + segment + "/check-in");
  }
};

QTEST_APPLESS_MAIN(PathSegmentTest)
#include "path_segment_test.moc"
