#include "core/services/sound/media_sound_player.h"

#include "support/desktop_session.h"
#include "support/run_task.h"

#include <QAudioDevice>
#include <QDir>
#include <QMediaDevices>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kSuccess = u"sound/check_in_success.mp3"_s;
const QString kError = u"sound/check_in_error.mp3"_s;

qsizetype threadsOfThisProcess() {
  return QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

// The sounds through the real Qt Multimedia stack into the sound server of a front desk's desktop
// (a PulseAudio null sink), as the terminal plays them.
class MediaSoundPlayerIntegrationTest : public QObject {
  Q_OBJECT
private:
  DesktopSession desktop_;

private Q_SLOTS:
  void initTestCase() {
    QVERIFY2(desktop_.start(640, 480), qPrintable(desktop_.error()));
    // Before Qt Multimedia first looks for a sound server.
    qputenv("XDG_RUNTIME_DIR", desktop_.environment().value(u"XDG_RUNTIME_DIR"_s).toLocal8Bit());
    qunsetenv("PULSE_SERVER");
    QVERIFY(!QMediaDevices::defaultAudioOutput().isNull());
  }

  // Sound after sound, as visitors come one after the other, each begun before the last has ended.
  void aThousandSoundsKeepTheProgramAndItsPlayers() {
    // Sounds this short have often ended when the next begins, as at a front desk.
    MediaSoundPlayer player(2s, 5ms, 5s);
    QVERIFY(runTask(player.play(kSuccess)));
    QVERIFY(runTask(player.play(kError)));
    const qsizetype threadsBefore = threadsOfThisProcess();

    constexpr int kSounds = 1000;
    int heard = 0;
    for (int sound = 0; sound < kSounds; ++sound) {
      heard += runTask(player.play(sound % 3 == 0 ? kError : kSuccess)) ? 1 : 0;
    }
    QCOMPARE(heard, kSounds);
    QCOMPARE(player.playerCount(), 2);
    // A player or pipeline left behind would show as threads of its own.
    QVERIFY2(threadsOfThisProcess() <= threadsBefore + 2,
             qPrintable(u"%1 threads before, %2 after"_s.arg(threadsBefore).arg(threadsOfThisProcess())));
  }

  // A sound that cannot be played fails at once and leaves the others playable.
  void aSoundThatCannotBePlayedLeavesTheOthersPlayable() {
    MediaSoundPlayer player(2s, 1s, 5s);
    QCOMPARE(runTask(player.play(u"sound/not_bundled.mp3"_s)), false);
    QCOMPARE(runTask(player.play(u"sound/not_bundled.mp3"_s)), false);
    QCOMPARE(runTask(player.play(kSuccess)), true);
  }
};

QTEST_GUILESS_MAIN(MediaSoundPlayerIntegrationTest)
#include "media_sound_player_integration_test.moc"
