/*
 * Runs CachedProgressiveImage against a loopback HTTPS server and checks the stages it reaches:
 * placeholder, preview, thumbnail, full or svg. A test sets the server's answers, builds an
 * ImageModel with addresses there and shows a widget on loader_; it then waits for the stage and
 * samples pixels of the drawn widget. The loader, with its disk cache in folder_, is made anew by
 * init() for each test and data row, while server_ runs for the whole class. Waiting is done with
 * QTRY macros, as answers and fades arrive through the event loop.
 */
#include "core/services/images/image_loader.h"
#include "ui/kit/media/cached_progressive_image.h"

#include "support/fake_platform/fake_platform_server.h"
#include "support/png_bytes.h"
#include "support/tls/test_tls.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using Stage = CachedProgressiveImage::Stage;

Q_DECLARE_METATYPE(FakeAnswer)
Q_DECLARE_METATYPE(std::optional<ImageModel>)

namespace {

FakeAnswer picture(const QByteArray& bytes) {
  return FakeAnswer::raw(200, bytes, "image/png");
}

QByteArray svgOf(const QColor& color) {
  return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                        "<rect width=\"40\" height=\"20\" fill=\"%1\"/></svg>")
      .arg(color.name())
      .toUtf8();
}

QColor centreOf(QWidget& widget) {
  return widget.grab().toImage().pixelColor(widget.width() / 2, widget.height() / 2);
}

} // namespace

// Server pictures through the real loader, its disk cache and a loopback HTTPS server.
class CachedProgressiveImageTest : public QObject {
  Q_OBJECT

  FakePlatformServer server_;
  std::unique_ptr<QTemporaryDir> folder_;
  // Replaced by tests that need another timeout, another bound or a restart; the cached pictures
  // live in the folder, not in this object.
  std::shared_ptr<ImageLoader> loader_;

  QString address(const QString& path) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(server_.port()).arg(path);
  }

  // base64 gets the bytes as they are, with no encoding step. url stays unset; the SVG test fills
  // it in.
  ImageModel imageAt(const QString& small, const QString& large,
                     std::optional<QByteArray> preview = {}) const {
    ImageModel image;
    image.id = QStringLiteral("7");
    image.smallPath = address(small);
    image.largePath = address(large);
    image.base64 = std::move(preview);
    image.width = 64;
    return image;
  }

  std::unique_ptr<CachedProgressiveImage> shown(std::optional<ImageModel> image,
                                                ImageFit fit = ImageFit::cover) {
    auto widget = std::make_unique<CachedProgressiveImage>(*loader_, std::move(image), 48.0, 64.0, fit,
                                                           Qt::AlignCenter);
    widget->resize(64, 48);
    widget->show();
    return widget;
  }

  qsizetype cachedEntries() const {
    return QDir(folder_->filePath(QStringLiteral("images"))).entryList(QDir::Files | QDir::Hidden).size();
  }

  // A short silence lets an answer that hangs fail well within the 5 seconds a QTRY macro waits by
  // default.
  static HttpClientSettings quickSettings(std::chrono::milliseconds silence = 300ms) {
    HttpClientSettings settings;
    settings.connectTimeout = 2s;
    settings.receiveTimeout = silence;
    settings.maxDownloadBytes = 64 * 1024;
    return settings;
  }

private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // Comes before any request: the loopback server's certificate has to be accepted for HTTPS to
    // work.
    TestTls::trustTestCa();
    QVERIFY(server_.start());
  }

  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    loader_ = std::make_shared<ImageLoader>(folder_->filePath(QStringLiteral("images")), quickSettings(),
                                            1024 * 1024);
    // Only the recorded requests are cleared here, so each group of tests uses a path prefix of
    // its own, such as /i/ or /f/, and does not meet another's answers.
    server_.clearRequests();
  }

  void previewThenThumbnailThenFull() {
    // The large picture takes 800 ms, longer than the usual 300 ms of silence allowed, so this
    // loader waits up to 5 s.
    loader_ = std::make_shared<ImageLoader>(folder_->filePath(QStringLiteral("images")), quickSettings(5s),
                                            1024 * 1024);
    server_.setAnswer("GET", QStringLiteral("/i/small.png"), picture(pngOf(Qt::green)));
    // Later than the thumbnail, so each stage is seen.
    server_.setAnswer("GET", QStringLiteral("/i/large.png"), picture(pngOf(Qt::red)).after(800ms));
    // Built without shown(), so that the spy is connected before the widget is on screen. The
    // constructor has already set the preview stage, which is why it is not among the two signals.
    auto widget = std::make_unique<CachedProgressiveImage>(
        *loader_, imageAt(QStringLiteral("/i/small.png"), QStringLiteral("/i/large.png"), pngOf(Qt::blue)),
        48.0, 64.0, ImageFit::cover, Qt::AlignCenter);
    QSignalSpy stages(widget.get(), &CachedProgressiveImage::stageChanged);
    QCOMPARE(widget->stage(), Stage::preview);
    widget->resize(64, 48);
    widget->show();
    QCOMPARE(centreOf(*widget), QColor(Qt::blue));
    QTRY_COMPARE(widget->stage(), Stage::thumbnail);
    QTRY_COMPARE(widget->stage(), Stage::full);
    QCOMPARE(stages.size(), 2);
    QCOMPARE(stages.at(0).at(0).value<Stage>(), Stage::thumbnail);
    QCOMPARE(stages.at(1).at(0).value<Stage>(), Stage::full);
    // Once faded in, the full picture is all there is.
    QTRY_COMPARE(centreOf(*widget), QColor(Qt::red));
  }

  void theThumbnailIsBlurredUntilTheFullPictureComes() {
    // Half black, half white: a blur leaves grey at the border.
    QImage halves(64, 48, QImage::Format_ARGB32);
    halves.fill(Qt::white);
    QPainter(&halves).fillRect(0, 0, 32, 48, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    halves.save(&buffer, "PNG");
    server_.setAnswer("GET", QStringLiteral("/b/small.png"), picture(bytes));
    // The full picture never comes, which leaves the thumbnail on show however long the test
    // polls.
    server_.setAnswer("GET", QStringLiteral("/b/large.png"), FakeAnswer::hang());
    auto widget = shown(imageAt(QStringLiteral("/b/small.png"), QStringLiteral("/b/large.png")));
    QTRY_COMPARE(widget->stage(), Stage::thumbnail);
    // Faded in: the black half dark at its edge, and grey where it meets the white one, which a picture
    // that is not blurred never shows at once (both points lie in its black half).
    const auto blurred = [&widget] {
      const QImage drawn = widget->grab().toImage();
      // In a sharp, fully faded-in picture this pixel would be 0; a lightness between 60 and 200
      // means that the white side has been mixed in.
      const int border = drawn.pixelColor(31, 24).lightness();
      return drawn.pixelColor(2, 24).lightness() < 60 && border > 60 && border < 200;
    };
    QTRY_VERIFY(blurred());
  }

  void whatCouldNotBeHadLeavesTheStageBeforeIt_data() {
    QTest::addColumn<FakeAnswer>("answer");
    QTest::addColumn<bool>("withPreview");
    QTest::addColumn<Stage>("expected");
    QTest::newRow("404, no preview") << FakeAnswer::raw(404, "missing", "text/plain") << false
                                     << Stage::placeholder;
    QTest::newRow("404 after the preview")
        << FakeAnswer::raw(404, "missing", "text/plain") << true << Stage::preview;
    QTest::newRow("an error page with status 200")
        << FakeAnswer::raw(200, "<html><body>Sorry</body></html>", "text/html") << false
        << Stage::placeholder;
    // 60 bytes hold the PNG signature and header chunk (8 + 25) but not the whole file, so the
    // size can be read while the picture is incomplete.
    QTest::newRow("a cut picture") << picture(pngOf(Qt::red).left(60)) << false << Stage::placeholder;
    // The picture itself is whole; the zeros behind it take the answer past the 64 KiB of
    // quickSettings(), so it is the size that fails it.
    QTest::newRow("larger than the bound")
        << picture(pngOf(Qt::red) + QByteArray(128 * 1024, '\0')) << false << Stage::placeholder;
    QTest::newRow("no answer in time") << FakeAnswer::hang() << false << Stage::placeholder;
    QTest::newRow("the connection dropped") << FakeAnswer::drop() << true << Stage::preview;
  }
  void whatCouldNotBeHadLeavesTheStageBeforeIt() {
    QFETCH(FakeAnswer, answer);
    QFETCH(bool, withPreview);
    QFETCH(Stage, expected);
    // One pattern covers both the small and the large address, so neither gives a picture.
    server_.setAnswer("GET", QStringLiteral("/f/*"), answer);
    const std::optional<QByteArray> preview = withPreview ? std::optional(pngOf(Qt::blue)) : std::nullopt;
    auto widget = shown(imageAt(QStringLiteral("/f/small.png"), QStringLiteral("/f/large.png"), preview));
    // Both addresses are asked for; the failure of one does not call off the other.
    QTRY_COMPARE(server_.requests().size(), 2);
    QTRY_COMPARE(widget->stage(), expected);
    // Nothing that failed stays in the cache.
    QTRY_COMPARE(cachedEntries(), 0);
    QCOMPARE(widget->stage(), expected);
    if (expected == Stage::placeholder) {
      const QImage placeholder(QStringLiteral(":/bundle/images/image_placeholder.png"));
      QVERIFY(!placeholder.isNull());
      QTRY_COMPARE(centreOf(*widget),
                   placeholder.pixelColor(placeholder.width() / 2, placeholder.height() / 2));
    }
  }

  void placeholderWithoutAPicture_data() {
    QTest::addColumn<std::optional<ImageModel>>("image");
    // It has a preview and https addresses, so isVideo alone keeps it at the placeholder.
    ImageModel video =
        imageAt(QStringLiteral("/v/small.png"), QStringLiteral("/v/clip.mp4"), pngOf(Qt::blue));
    video.isVideo = true;
    ImageModel plain = imageAt(QStringLiteral("/v/small.png"), QStringLiteral("/v/large.png"));
    // One address is http and the other has no scheme at all; neither may lead to a request.
    plain.smallPath = QStringLiteral("http://127.0.0.1:%1/v/small.png").arg(server_.port());
    plain.largePath = QStringLiteral("/v/large.png");
    QTest::newRow("no image") << std::optional<ImageModel>();
    QTest::newRow("a video") << std::optional(video);
    QTest::newRow("addresses that are not https") << std::optional(plain);
  }
  void placeholderWithoutAPicture() {
    QFETCH(std::optional<ImageModel>, image);
    auto widget = shown(image);
    QTRY_COMPARE(widget->stage(), Stage::placeholder);
    QTest::qWait(50); // no request for the picture may follow within a while
    for (const RecordedRequest& request : server_.requests()) {
      QVERIFY(!request.path.startsWith(QStringLiteral("/v/")));
    }
  }

  void svgByItsTrimmedLowerCaseSuffix_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<Stage>("expected");
    QTest::newRow("ends in .svg") << "/s/logo.svg" << Stage::svg;
    QTest::newRow("spaces after .svg") << "/s/logo.svg  " << Stage::svg;
    // The suffix is matched by case, so this goes the way of an ordinary picture and ends at the
    // large PNG.
    QTest::newRow("upper case") << "/s/logo.SVG" << Stage::full;
    // The small and large PNGs are there, yet a failed SVG does not fall back to them.
    QTest::newRow("an SVG that is not there") << "/s/missing.svg" << Stage::placeholder;
  }
  void svgByItsTrimmedLowerCaseSuffix() {
    QFETCH(QString, url);
    QFETCH(Stage, expected);
    server_.setAnswer("GET", QStringLiteral("/s/logo.svg"),
                      FakeAnswer::raw(200, svgOf(Qt::red), "image/svg+xml"));
    // Red as well, so a widget that took this address for an SVG would show red and not the green
    // of the PNGs.
    server_.setAnswer("GET", QStringLiteral("/s/logo.SVG"),
                      FakeAnswer::raw(200, svgOf(Qt::red), "image/svg+xml"));
    server_.setAnswer("GET", QStringLiteral("/s/missing.svg"), FakeAnswer::raw(404, "missing", "text/plain"));
    // Serves the small and the large PNG. The exact addresses above must win over this pattern, or
    // the SVG rows would get green.
    server_.setAnswer("GET", QStringLiteral("/s/*"), picture(pngOf(Qt::green)));
    ImageModel image = imageAt(QStringLiteral("/s/small.png"), QStringLiteral("/s/large.png"));
    image.url = address(url);
    auto widget = shown(image, ImageFit::contain);
    QTRY_COMPARE(widget->stage(), expected);
    if (expected != Stage::placeholder) {
      QTRY_COMPARE(centreOf(*widget), expected == Stage::svg ? QColor(Qt::red) : QColor(Qt::green));
    }
  }

  void theSecondLoadComesFromTheCache() {
    server_.setAnswer("GET", QStringLiteral("/c/small.png"), picture(pngOf(Qt::green)));
    server_.setAnswer("GET", QStringLiteral("/c/large.png"), picture(pngOf(Qt::red)));
    const ImageModel image = imageAt(QStringLiteral("/c/small.png"), QStringLiteral("/c/large.png"));
    auto first = shown(image);
    QTRY_COMPARE(first->stage(), Stage::full);
    // One file for the small picture and one for the large; both must be stored before the next
    // loader takes over.
    QTRY_COMPARE(cachedEntries(), 2);
    const qsizetype requests = server_.requests().size();
    QVERIFY(requests >= 1);
    // The widget goes before loader_ is replaced, so none is left working with the old loader.
    first.reset();

    // A new loader on the same folder, as after a restart.
    loader_ = std::make_shared<ImageLoader>(folder_->filePath(QStringLiteral("images")), quickSettings(),
                                            1024 * 1024);
    auto second = shown(image);
    QTRY_COMPARE(second->stage(), Stage::full);
    // An unchanged count shows that no picture was fetched again.
    QCOMPARE(server_.requests().size(), requests);
  }

  void loadsOfOneAddressShareOneFetch() {
    // The delay keeps the first widget's fetch open while the second asks for the same address.
    server_.setAnswer("GET", QStringLiteral("/d/small.png"), picture(pngOf(Qt::green)).after(200ms));
    server_.setAnswer("GET", QStringLiteral("/d/large.png"), picture(pngOf(Qt::red)).after(200ms));
    const ImageModel image = imageAt(QStringLiteral("/d/small.png"), QStringLiteral("/d/large.png"));
    auto first = shown(image);
    auto second = shown(image);
    QTRY_COMPARE(first->stage(), Stage::full);
    QTRY_COMPARE(second->stage(), Stage::full);
    QCOMPARE(server_.requestsTo("GET", QStringLiteral("/d/small.png")).size(), 1);
    QCOMPARE(server_.requestsTo("GET", QStringLiteral("/d/large.png")).size(), 1);
  }

  void theCacheStaysWithinItsBound() {
    const QByteArray bytes = pngOf(Qt::red, {400, 300});
    // Room for three and a half pictures: a fourth would pass the bound, so 3 files remain at the
    // end.
    const qint64 bound = bytes.size() * 3 + bytes.size() / 2;
    loader_ =
        std::make_shared<ImageLoader>(folder_->filePath(QStringLiteral("images")), quickSettings(), bound);
    server_.setAnswer("GET", QStringLiteral("/e/*"), picture(bytes));
    for (int i = 0; i < 6; ++i) {
      auto widget = shown(imageAt(QStringLiteral("/e/%1s.png").arg(i), QStringLiteral("/e/%1l.png").arg(i)));
      QTRY_COMPARE(widget->stage(), Stage::full);
      qint64 total = 0;
      for (const QFileInfo& file :
           QDir(loader_->cache().folder()).entryInfoList(QDir::Files | QDir::Hidden)) {
        // Measured after each widget, so the bound must hold all along and not only at the end.
        total += file.size();
      }
      QVERIFY2(total <= bound, qPrintable(QString::number(total)));
    }
    QCOMPARE(cachedEntries(), 3);
    // The newest stay.
    QVERIFY(loader_->cache().read(QUrl(address(QStringLiteral("/e/5l.png")))));
    QVERIFY(!loader_->cache().read(QUrl(address(QStringLiteral("/e/0s.png")))));
  }

  void aLogoKeepsItsHeightAndTheImagesWidthAtTheLeft() {
    server_.setAnswer("GET", QStringLiteral("/l/*"), picture(pngOf(Qt::red, {100, 50})));
    ImageModel logo = imageAt(QStringLiteral("/l/small.png"), QStringLiteral("/l/large.png"));
    logo.width = 300;
    // No width is given, so the size hint takes the model's 300, next to the height of 40.
    CachedProgressiveImage widget(*loader_, logo, 40.0, std::nullopt, ImageFit::fitHeight, Qt::AlignLeft);
    QCOMPARE(widget.sizeHint(), QSize(300, 40));
    widget.resize(widget.sizeHint());
    widget.show();
    QTRY_COMPARE(widget.stage(), Stage::full);
    // 100 × 50 scaled to a height of 40 is 80 wide. Aligned left it covers columns 0 to 79, so 70
    // is red and 90 is not.
    QTRY_COMPARE(widget.grab().toImage().pixelColor(70, 20), QColor(Qt::red));
    QVERIFY(widget.grab().toImage().pixelColor(90, 20) != QColor(Qt::red));
  }
};

QTEST_MAIN(CachedProgressiveImageTest)
#include "cached_progressive_image_widget_test.moc"
