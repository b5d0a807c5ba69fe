/*
 * Drives NetworkVideoPlayer with fake videos and QtVideoBackend with real connections. In the
 * player tests a FakeVideoBackendFactory hands out videos that the test finishes, fails or feeds
 * with a frame by hand, reading state and drawn colours back. The back end tests run initialize()
 * to its end against loopback addresses or a name that cannot be found; they check that it fails
 * and in which cases it has made a QMediaPlayer.
 */
#include "ui/app/qt_video_backend.h"
#include "ui/kit/media/network_video_player.h"
#include "ui/theming/app_color_theme.h"

#include "support/fake_video_backend_factory.h"
#include "support/run_task.h"

#include <QMediaPlayer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <optional>

using namespace std::chrono_literals;

namespace {

const QString kFirst = QStringLiteral("https://media.kiosk.test/first.mp4");
const QString kSecond = QStringLiteral("https://media.kiosk.test/second.mp4");

QColor centreOf(QWidget& widget) {
  return widget.grab().toImage().pixelColor(widget.width() / 2, widget.height() / 2);
}

// A host on loopback that takes connections and either never says a word or answers every request
// with an empty 200.
class LoopbackHost {
public:
  explicit LoopbackHost(bool answers) {
    server_.listen(QHostAddress::LocalHost, 0);
    // The lambda keeps this, so a host must stay where it was built; the test constructs it in
    // place with emplace().
    QObject::connect(&server_, &QTcpServer::newConnection, [this, answers] {
      // One signal may stand for several waiting connections, so the queue is emptied.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        if (answers) {
          QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            // An answer with no video in it: enough for the host to count as answering, while
            // initialize() still fails.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: 0\r\n\r\n");
          });
        }
      }
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(server_.serverPort())); }

private:
  QTcpServer server_;
};

struct Shown {
  // Declared before player, so it is built before the player that is given it and destroyed after
  // it.
  FakeVideoBackendFactory factory;
  std::unique_ptr<NetworkVideoPlayer> player;

  explicit Shown(const QString& url) : player(std::make_unique<NetworkVideoPlayer>(factory, url)) {
    player->resize(320, 180);
    player->show();
  }

  // Videos are numbered in the order they were made, so 0 is the first address's and 1 the one
  // made after setUrl().
  FakeVideoBackend& video(int index) const { return *factory.created().at(index); }
};

} // namespace

// The player's life with videos that the test drives: machines here have no sound device.
class NetworkVideoPlayerTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void playsMutedAndLoopingOnceInitialised() {
    FakeVideoBackendFactory factory;
    NetworkVideoPlayer player(factory, kFirst);
    player.resize(320, 180);
    // Construction alone makes no video; showing the player does.
    QVERIFY(factory.created().isEmpty());
    player.show();
    QCOMPARE(factory.created().size(), 1);
    FakeVideoBackend& video = *factory.created().first();
    QCOMPARE(video.url(), QUrl(kFirst));
    QVERIFY(video.isInitializing());
    QCOMPARE(centreOf(player), AppColorTheme().surface);

    video.finishInitialization(true);
    QTRY_VERIFY(player.isPlaying());
    // An optional, so that a volume never set differs from one set to 0, which is the muting
    // checked here.
    QCOMPARE(video.volume(), std::optional<qreal>(0));
    QVERIFY(video.isLooping());
    QVERIFY(video.isPlaying());
    QImage frame(32, 18, QImage::Format_RGB32);
    frame.fill(Qt::red);
    video.showFrame(frame);
    QCOMPARE(centreOf(player), QColor(Qt::red));
  }

  void aNewAddressReleasesTheOldVideoAndDropsItsLateCompletion_data() {
    QTest::addColumn<bool>("oldWasPlaying");
    QTest::newRow("the old video still initialising") << false;
    QTest::newRow("the old video playing") << true;
  }
  void aNewAddressReleasesTheOldVideoAndDropsItsLateCompletion() {
    QFETCH(bool, oldWasPlaying);
    Shown shown(kFirst);
    FakeVideoBackend& old = shown.video(0);
    if (oldWasPlaying) {
      old.finishInitialization(true);
      QTRY_VERIFY(shown.player->isPlaying());
    }
    // Kept to compare with later: a late completion must not touch the volume either.
    const std::optional<qreal> oldVolume = old.volume();

    shown.player->setUrl(kSecond);
    QTRY_COMPARE(shown.factory.created().size(), 2);
    // Paused once in both rows, also when it had never begun to play.
    QCOMPARE(old.pauses(), 1);
    QVERIFY(old.isReleased());
    QVERIFY(!shown.player->isPlaying());
    FakeVideoBackend& next = shown.video(1);
    QCOMPARE(next.url(), QUrl(kSecond));

    // The old one answers late: nothing follows from it.
    old.finishInitialization(true);
    // Waits until the late completion has been taken in; only then can the checks below show that
    // nothing followed from it.
    QTRY_VERIFY(!old.isInitializing());
    QCOMPARE(old.volume(), oldVolume);
    QCOMPARE(old.isPlaying(), false);
    QVERIFY(!shown.player->isPlaying());

    next.finishInitialization(true);
    QTRY_VERIFY(shown.player->isPlaying());
    QVERIFY(next.isPlaying());
    QVERIFY(!next.isReleased());
  }

  void theSameAddressKeepsTheVideo() {
    Shown shown(kFirst);
    shown.player->setUrl(kFirst);
    QTest::qWait(20); // no second video may be made within a while
    QCOMPARE(shown.factory.created().size(), 1);
    QVERIFY(!shown.video(0).isReleased());
  }

  void withoutAVideoThePlaceholderStays_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("created");
    QTest::newRow("initialisation fails") << kFirst << true;
    // Turned away before the factory is asked, so no video is made.
    QTest::newRow("not https") << "http://media.kiosk.test/first.mp4" << false;
    QTest::newRow("no address") << "" << false;
  }
  void withoutAVideoThePlaceholderStays() {
    QFETCH(QString, url);
    QFETCH(bool, created);
    Shown shown(url);
    QCOMPARE(shown.factory.created().size(), created ? 1 : 0);
    if (created) {
      shown.video(0).finishInitialization(false);
      QTRY_VERIFY(shown.video(0).isReleased());
      QVERIFY(!shown.video(0).isPlaying());
    }
    QVERIFY(!shown.player->isPlaying());
    QCOMPARE(centreOf(*shown.player), AppColorTheme().surface);
    // A skeleton of 48 × 48, not a filled page.
    QVERIFY(shown.player->grab().toImage().pixelColor(2, 2) != AppColorTheme().surface);
  }

  void removingThePlayerReleasesItsVideo() {
    Shown shown(kFirst);
    shown.video(0).finishInitialization(true);
    QTRY_VERIFY(shown.player->isPlaying());
    shown.player.reset();
    // Read after the player is gone: the factory still holds the video.
    QVERIFY(shown.video(0).isReleased());
  }

  // The product's back end on this machine: an address nobody answers ends as a failure, in time.
  void qtVideoFailsWithinItsBound_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("boundMs");
    // Port 1 on loopback, with nothing listening, refuses well within the bound; the next row
    // leaves no time at all. Both must end in false.
    QTest::newRow("connection refused") << "https://127.0.0.1:1/clip.mp4" << 10000;
    QTest::newRow("no time to settle") << "https://127.0.0.1:1/clip.mp4" << 0;
  }
  void qtVideoFailsWithinItsBound() {
    QFETCH(QString, url);
    QFETCH(int, boundMs);
    const QUrl address(url);
    QtVideoBackend video(address, std::chrono::milliseconds(boundMs));
    // 15 s is beyond the larger bound of 10 s, so the video's own limit comes first, not that of
    // runTask.
    QVERIFY(!runTask(video.initialize(), 15s));
    video.release();
  }

  // A media player holds megabytes of the media framework, part of them for good: a host that never
  // answers, or is not found, costs none.
  void qtVideoMakesAPlayerOnlyOnceTheHostAnswers_data() {
    // Three cases in one value: false for a silent host, true for one that answers, and empty for
    // no host at all.
    QTest::addColumn<std::optional<bool>>("hostAnswers");
    QTest::addColumn<bool>("playerMade");
    QTest::newRow("host never answers") << std::optional(false) << false;
    QTest::newRow("host not found") << std::optional<bool>() << false;
    QTest::newRow("host answers") << std::optional(true) << true;
  }
  void qtVideoMakesAPlayerOnlyOnceTheHostAnswers() {
    QFETCH(std::optional<bool>, hostAnswers);
    QFETCH(bool, playerMade);
    std::optional<LoopbackHost> host;
    if (hostAnswers) {
      host.emplace(*hostAnswers);
    }
    // Names under .invalid are reserved and never resolve, so this one serves as the host that is
    // not found.
    QtVideoBackend video(host ? host->url() : QUrl(QStringLiteral("https://media.invalid/clip.mp4")), 1500ms);

    QVERIFY(!runTask(video.initialize(), 15s));

    // The player stays the video's until it is released.
    QCOMPARE(video.findChild<QMediaPlayer*>() != nullptr, playerMade);
    video.release();
  }
};

QTEST_MAIN(NetworkVideoPlayerTest)
#include "network_video_player_widget_test.moc"
