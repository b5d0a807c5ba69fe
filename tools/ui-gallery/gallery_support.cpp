/*
 * Builds the widgets and pictures that gallery sheets are made of, with no server behind them. A
 * sheet starts from a plain white window or from a navigator attached to the app context, and the
 * pages go on top of it. Pictures are painted in code, encoded as PNG and written to a cache
 * folder under the same made-up addresses that the image models carry, so seeding and lookup have
 * to agree on every file name.
 */
#include "gallery_support.h"

#include "core/services/images/image_cache.h"
#include "core/services/images/image_loader.h"
#include "ui/kit/feedback/notification_host.h"
#include "ui/shell/start_page_routes.h"

#include <QBuffer>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace {

const QString kNowhere = QStringLiteral("https://127.0.0.1:9/");

// The format is named because a buffer, unlike a file, has no suffix from which QImage could infer
// it.
QByteArray encoded(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A landscape of our own: sky, sun and two hills.
QImage landscape(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  // Everything below is drawn in 480 by 320 coordinates whatever the real size. At 48 by 32 the
  // scale is 0.1, so the sun's radius of 40 becomes 4 pixels.
  painter.scale(size.width() / 480.0, size.height() / 320.0);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 320);
  sky.setColorAt(0, QColor(0x39, 0x6D, 0xEF));
  sky.setColorAt(1, QColor(0xCF, 0xE0, 0xFF));
  // A new QImage holds uninitialised pixels, so the sky has to cover the whole area before
  // anything else is drawn.
  painter.fillRect(QRect(0, 0, 480, 320), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xFF, 0xD1, 0x4A));
  painter.drawEllipse(QPointF(360, 90), 40, 40);
  painter.setBrush(QColor(0x2E, 0x8B, 0x57));
  // The centre lies below the lower edge at 320, so only the top of the ellipse shows as a hill:
  // 360 - 140 puts its crest at 220.
  painter.drawEllipse(QPointF(120, 360), 260, 140);
  painter.setBrush(QColor(0x1F, 0x6B, 0x43));
  painter.drawEllipse(QPointF(400, 380), 220, 130);
  return image;
}

} // namespace

QWidget* sheet(QSize window) {
  auto* root = new QWidget;
  root->resize(window);
  // Without this a plain child widget would not paint the palette's window colour, and the white
  // would be lost.
  root->setAutoFillBackground(true);
  QPalette colors = root->palette();
  colors.setColor(QPalette::Window, Qt::white);
  root->setPalette(colors);
  return root;
}

Navigator* shellNavigator(AppContext& app, QSize window) {
  auto* navigator = new Navigator;
  navigator->resize(window);
  // The notification host is a child of the navigator and is deleted with it. The navigator itself
  // has no parent, so the caller owns it.
  app.attachShell(*navigator, *new NotificationHost(navigator), routeForStartPage);
  return navigator;
}

QString nowhere(const QString& file) {
  return kNowhere + file;
}

ImageModel galleryImage(const QString& name, bool withPreview) {
  ImageModel image;
  image.id = name;
  image.smallPath = kNowhere + name + QStringLiteral("_small.png");
  image.largePath = kNowhere + name + QStringLiteral("_large.png");
  image.width = 480;
  if (withPreview) {
    // 12 by 8 keeps the 3:2 shape of the larger pictures.
    image.base64 = encoded(landscape({12, 8}));
  }
  return image;
}

ImageLoader& galleryImages() {
  static auto* folder = new QTemporaryDir;
  static auto* loader = new std::shared_ptr<ImageLoader>(
      std::make_shared<ImageLoader>(folder->path(), HttpClientSettings{}, 64 * 1024 * 1024));
  // A static initialiser runs once, so later calls return the same loader without writing again.
  // The cache used here shares only the folder path and the size limit with the loader, so both
  // have to be changed together.
  static const bool seeded = [] {
    ImageCache cache(folder->path(), 64 * 1024 * 1024);
    // Both names get a small picture but only "full" gets a large one, so the large path of
    // galleryImage("blurred") has nothing seeded behind it.
    for (const QString& name : {QStringLiteral("blurred"), QStringLiteral("full")}) {
      cache.write(QUrl(kNowhere + name + QStringLiteral("_small.png")), encoded(landscape({48, 32})));
    }
    cache.write(QUrl(kNowhere + QStringLiteral("full_large.png")), encoded(landscape({480, 320})));
    QFile logo(QStringLiteral(":/bundle/images/app_bar_logo.png"));
    logo.open(QIODevice::ReadOnly);
    cache.write(QUrl(kNowhere + QStringLiteral("logo_large.png")), logo.readAll());
    cache.write(QUrl(kNowhere + QStringLiteral("mark.svg")),
                QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"80\">"
                                  "<circle cx=\"40\" cy=\"40\" r=\"36\" fill=\"#396DEF\"/>"
                                  "<path d=\"M22 42 L36 56 L60 28\" stroke=\"white\" stroke-width=\"8\" "
                                  "fill=\"none\"/></svg>"));
    return true;
  }();
  Q_UNUSED(seeded);
  return **loader;
}

DisplayPanel panelOfFiveLanguages() {
  DisplayPanel panel;
  panel.organization = Organization{};
  panel.organization->name = QStringLiteral("Stadtbibliothek");
  // German is listed twice, once plain and once with a region, so that a language with a regional
  // variant appears among the choices.
  panel.availableLocales = {Locale(u"de"), Locale(u"en"), Locale(u"de", u"DE"), Locale(u"fr"), Locale(u"cs")};
  return panel;
}
