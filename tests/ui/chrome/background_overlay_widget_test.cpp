/*
 * These tests check what the background overlay puts behind a page: a video, a picture or a plain
 * colour, chosen from the session's panel and from whether the page is the start screen. A test
 * publishes a panel to the session, makes an overlay of 400 by 300 and looks at its media widget,
 * its colour and the pixels it paints. Changes are mostly awaited with the QTRY macros, as they
 * may reach the overlay after the event loop has turned. Each test and each data row gets a new
 * context, so a panel published in one does not show in the next.
 */
#include "state/session/session_controller.h"
#include "ui/app/app_context.h"
#include "ui/chrome/background_overlay.h"
#include "ui/kit/media/cached_progressive_image.h"
#include "ui/kit/media/network_video_player.h"

#include "support/recording_brightness.h"

#include <QBuffer>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

ImageModel video(const QString& name) {
  ImageModel image;
  image.id = name;
  // Nobody answers there: the player keeps its placeholder.
  image.largePath = QStringLiteral("https://127.0.0.1:1/%1.mp4").arg(name);
  image.isVideo = true;
  return image;
}

// A picture carried whole in its preview, so no fetch is needed to see it.
ImageModel picture(const QColor& color) {
  QImage pixels(32, 32, QImage::Format_RGB32);
  pixels.fill(color);
  // The image is encoded in memory: the buffer writes into this array and has to be open for
  // writing before the save.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  pixels.save(&buffer, "PNG");
  ImageModel image;
  // The colour's name serves as the id, so pictures of different colours count as different
  // images.
  image.id = color.name();
  // Takes the PNG bytes as they are, not a base64 text as the name suggests.
  image.base64 = bytes;
  image.width = 32;
  return image;
}

} // namespace

// The page frame over the session's panel, in a context of its own.
class BackgroundOverlayTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  // Declared after the folder, so it is destroyed before the directory that holds its spool is
  // deleted.
  std::unique_ptr<AppContext> app_;

  // The same path a new panel takes through the session, so overlays that already exist follow it
  // as well.
  void publish(const DisplayPanel& panel) { app_->session()->updateDisplay(panel); }

  // The default label is made anew on each call. Passing nullptr leaves the overlay without
  // content, so that a grab shows the background alone.
  std::unique_ptr<BackgroundOverlay> shown(bool isStart,
                                           QWidget* child = new QLabel(QStringLiteral("content"))) {
    // The overlay is built on the context. The tests hold it in a local variable, so it is gone
    // before cleanup() resets the context.
    auto overlay = std::make_unique<BackgroundOverlay>(*app_, isStart, child);
    overlay->resize(400, 300);
    overlay->show();
    return overlay;
  }

private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void init() {
    app_ = std::make_unique<AppContext>(EnvironmentUtils(EnvFile::parse({})),
                                        DeviceInfoService::forThisMachine(),
                                        folder_.filePath(QStringLiteral("spool")), makePlatformWakeLock(),
                                        std::make_unique<RecordingBrightness>());
  }

  void cleanup() { app_.reset(); }

  void theVideoOnlyOnTheStartScreen_data() {
    QTest::addColumn<bool>("isStart");
    QTest::addColumn<bool>("showsVideo");
    QTest::newRow("start screen") << true << true;
    QTest::newRow("other screens") << false << false;
  }
  void theVideoOnlyOnTheStartScreen() {
    QFETCH(bool, isStart);
    QFETCH(bool, showsVideo);
    DisplayPanel panel;
    // Both images are set, a video for the start screen and a picture for the rest, so a wrong
    // choice would show in either row.
    panel.startBackgroundImage = video(QStringLiteral("welcome"));
    panel.backgroundImage = picture(Qt::darkGreen);
    publish(panel);
    auto overlay = shown(isStart);
    QTRY_VERIFY(overlay->media());
    // The cast gives null for any other type, so the two lines together say which of the two
    // widgets was made and that it is not the other.
    QCOMPARE(qobject_cast<NetworkVideoPlayer*>(overlay->media()) != nullptr, showsVideo);
    QCOMPARE(qobject_cast<CachedProgressiveImage*>(overlay->media()) != nullptr, !showsVideo);
    // Both layers fill the page, the content on top.
    QTRY_COMPARE(overlay->media()->geometry(), overlay->rect());
    QCOMPARE(overlay->child()->geometry(), overlay->rect());
    // childAt returns the topmost visible child at a point, so at the centre, where both layers
    // lie, it must find the content and not the media.
    QCOMPARE(overlay->childAt(overlay->rect().center()), overlay->child());
    if (!showsVideo) {
      // The picture covers the page.
      QLabel* child = qobject_cast<QLabel*>(overlay->child());
      // The content would be grabbed along with the background. With it hidden, the pixel near the
      // corner shows whether the picture reaches the edges of the page.
      child->hide();
      QTRY_COMPARE(overlay->grab().toImage().pixelColor(5, 5), QColor(Qt::darkGreen));
    }
  }

  // Behind a page's content a video that does not play (yet) leaves the page colour: no placeholder
  // square shows through the middle of the page.
  void aVideoThatDoesNotPlayLeavesThePlainPage_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("while it starts") << QStringLiteral("https://127.0.0.1:1/clip.mp4");
    QTest::newRow("for good") << QStringLiteral("http://127.0.0.1:1/clip.mp4");
  }
  void aVideoThatDoesNotPlayLeavesThePlainPage() {
    QFETCH(QString, address);
    DisplayPanel panel;
    panel.backgroundImage = video(QStringLiteral("clip"));
    // Replaces the address that video() filled in, so the two rows differ in their scheme, https
    // against http, and in the file they name no further.
    panel.backgroundImage->largePath = address;
    publish(panel);
    auto overlay = shown(false, nullptr);
    QTRY_VERIFY(qobject_cast<NetworkVideoPlayer*>(overlay->media()));
    QVERIFY(!qobject_cast<NetworkVideoPlayer*>(overlay->media())->isPlaying());
    // The centre is where a placeholder would be drawn. White there means that the page colour is
    // all that is painted.
    QCOMPARE(overlay->grab().toImage().pixelColor(overlay->rect().center()), QColor(0xFF, 0xFF, 0xFF));
  }

  void theColourWithoutAPicture_data() {
    QTest::addColumn<bool>("withPanel");
    QTest::addColumn<bool>("isStart");
    QTest::addColumn<QColor>("colour");
    const QColor white(0xFF, 0xFF, 0xFF);
    // Without a panel there is no colour to read, and the overlay falls back to white.
    QTest::newRow("no panel") << false << false << white;
    QTest::newRow("the start colour") << true << true << QColor(0x11, 0x22, 0x33);
    QTest::newRow("the other screens' colour") << true << false << QColor(0x44, 0x55, 0x66);
  }
  void theColourWithoutAPicture() {
    QFETCH(bool, withPanel);
    QFETCH(bool, isStart);
    QFETCH(QColor, colour);
    if (withPanel) {
      DisplayPanel panel;
      panel.startBackgroundColor = QStringLiteral("#112233");
      // Written without the leading #, unlike the start colour above: both forms must read, so
      // this one gives 0x44, 0x55, 0x66.
      panel.backgroundColor = QStringLiteral("445566");
      publish(panel);
    }
    auto overlay = shown(isStart, nullptr);
    QTRY_COMPARE(overlay->backgroundColor(), colour);
    QVERIFY(!overlay->media());
    // The middle of the 400 by 300 overlay, to see that the colour is really painted and not just
    // reported.
    QCOMPARE(overlay->grab().toImage().pixelColor(200, 150), colour);
  }

  void aColourThatDoesNotReadGivesThePageColour() {
    DisplayPanel panel;
    // Text that is no colour must not give an invalid or black background. It counts as no colour,
    // and white is used.
    panel.backgroundColor = QStringLiteral("not a colour");
    publish(panel);
    auto overlay = shown(false);
    QTRY_COMPARE(overlay->backgroundColor(), QColor(0xFF, 0xFF, 0xFF));
  }

  void followsThePanel() {
    // Made before a panel is published, so all that follows comes from updates to a living overlay
    // and not from its construction.
    auto overlay = shown(true);
    QVERIFY(!overlay->media());
    DisplayPanel panel;
    panel.startBackgroundImage = video(QStringLiteral("first"));
    publish(panel);
    QTRY_VERIFY(qobject_cast<NetworkVideoPlayer*>(overlay->media()));
    auto* player = qobject_cast<NetworkVideoPlayer*>(overlay->media());

    // A new video replaces the player's video, not the player.
    panel.startBackgroundImage = video(QStringLiteral("second"));
    publish(panel);
    QTRY_COMPARE(player->url(), QStringLiteral("https://127.0.0.1:1/second.mp4"));
    // The same widget as before, compared by pointer. Had the player been rebuilt, the pointer
    // kept from the first video would be stale.
    QCOMPARE(overlay->media(), player);

    panel.startBackgroundImage = picture(Qt::blue);
    publish(panel);
    QTRY_VERIFY(qobject_cast<CachedProgressiveImage*>(overlay->media()));
    // With the image taken away the media widget has to go too, or the old picture would go on
    // hiding the colour.
    panel.startBackgroundImage.reset();
    panel.startBackgroundColor = QStringLiteral("#FF0000");
    publish(panel);
    QTRY_VERIFY(!overlay->media());
    // Compared without waiting: once the media is gone, the colour of the same panel must already
    // be in place.
    QCOMPARE(overlay->backgroundColor(), QColor(Qt::red));
  }
};

QTEST_MAIN(BackgroundOverlayTest)
#include "background_overlay_widget_test.moc"
