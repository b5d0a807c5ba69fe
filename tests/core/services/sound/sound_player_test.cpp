/*
 * Checks that a caller awaiting a sound gets its result whatever the playback does, and that the
 * check-in sounds are built into the program. The first test drives a fake player through its
 * outcomes, with 50 ms as its time setting. The second asks the real player only for an address
 * and reads the bytes itself.
 */
#include "core/services/sound/media_sound_player.h"

#include "support/fake_sound_player.h"
#include "support/run_task.h"

#include <QFile>
#include <QTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(FakeSoundPlayer::Outcome)

class SoundPlayerTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theCallerGoesOnWhateverThePlaybackDoes_data() {
    QTest::addColumn<FakeSoundPlayer::Outcome>("outcome");
    QTest::addColumn<bool>("heard");
    QTest::newRow("heard") << FakeSoundPlayer::Outcome::heard << true;
    QTest::newRow("fails") << FakeSoundPlayer::Outcome::fails << false;
    QTest::newRow("never begins") << FakeSoundPlayer::Outcome::neverBegins << false;
  }

  void theCallerGoesOnWhateverThePlaybackDoes() {
    QFETCH(FakeSoundPlayer::Outcome, outcome);
    QFETCH(bool, heard);
    FakeSoundPlayer player(outcome, 50ms);
    QCOMPARE(runTask(player.play(QStringLiteral("sound/check_in_success.mp3"))), heard);
    QCOMPARE(player.asked(), QStringList{QStringLiteral("sound/check_in_success.mp3")});
  }

  void theSoundsOfTheCheckInAreBundled() {
    for (const QString& asset :
         {QStringLiteral("sound/check_in_success.mp3"), QStringLiteral("sound/check_in_error.mp3")}) {
      const QUrl url = MediaSoundPlayer::bundledUrl(asset);
      QCOMPARE(url.scheme(), QStringLiteral("qrc"));
      // QFile opens a resource as ":/path", not by its qrc URL, so the scheme gives way to a
      // colon.
      QFile file(QLatin1Char(':') + url.path());
      QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(url.toString()));
      // An MPEG audio frame begins with eleven set bits.
      const QByteArray head = file.read(2);
      QCOMPARE(quint8(head.at(0)), quint8(0xFF));
      // The last three of the eleven bits: 0xFB & 0xE0 is 0xE0. A leading ID3 tag would already
      // fail above, on its "I".
      QVERIFY((quint8(head.at(1)) & 0xE0) == 0xE0);
    }
  }
};

QTEST_GUILESS_MAIN(SoundPlayerTest)
#include "sound_player_test.moc"
