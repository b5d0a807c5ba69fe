/*
 * Checks the two helpers behind a host's avatar, the initials taken from a title and the colour
 * derived from a value; both are plain functions, so no widget application is started.
 */
#include "ui/pages/checkout/host_avatar.h"

#include <QTest>

using namespace Qt::StringLiterals;

class HostAvatarTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initialsOfTheFirstTwoWords_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("initials");
    QTest::newRow("two words") << u"Ada Lovelace"_s << u"AL"_s;
    QTest::newRow("three words") << u"Ada King Lovelace"_s << u"AK"_s;
    QTest::newRow("one word") << u"Reception"_s << u"R"_s;
    // An empty part counts as one of the two words: the space in front uses up the first place, so
    // Hopper is not reached.
    QTest::newRow("leading space") << u" Grace Hopper"_s << u"G"_s;
    QTest::newRow("two spaces") << u"Ada  Lovelace"_s << u"A"_s;
    QTest::newRow("empty") << QString() << QString();
    // The first character takes two UTF-16 units, and taking one would cut it in half.
    QTest::newRow("beyond the basic plane") << u"\U0001D49C da"_s << u"\U0001D49Cd"_s;
  }

  void initialsOfTheFirstTwoWords() {
    QFETCH(QString, title);
    QFETCH(QString, initials);
    QCOMPARE(hostInitials(title), initials);
  }

  // The colour is the value's own on every run: it is pinned here, so a hash seeded per run fails.
  void oneValueOneColourOnEveryRun() {
    QCOMPARE(hostAvatarColor(u"u-1"_s), hostAvatarColor(u"u-1"_s));
    QVERIFY(hostAvatarColor(u"u-1"_s) != hostAvatarColor(u"u-2"_s));
    QCOMPARE(hostAvatarColor(u"u-1"_s).alpha(), 255);
    QCOMPARE(hostAvatarColor(u"u-1"_s).name(), u"#f0c573"_s);
  }
};

QTEST_GUILESS_MAIN(HostAvatarTest)
#include "host_avatar_test.moc"
