/*
 * Makes the logo label: the bundled picture without an image, else the image's embedded preview,
 * else an empty pixmap.
 */
#include "ui/widgets/app_bar_logo.h"

#include <QLabel>
#include <QPixmap>

namespace {

QPixmap atHeight(const QPixmap& picture, qreal height, qreal ratio) {
  if (picture.isNull()) {
    return {};
  }
  // Scaled in device pixels and then marked with the ratio: a height of 40 at ratio 2 gives 80
  // pixels, drawn 40 high.
  QPixmap scaled = picture.scaledToHeight(qRound(height * ratio), Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(ratio);
  return scaled;
}

} // namespace

QWidget* makeAppBarLogo(AppContext&, const std::optional<ImageModel>& image, qreal height, QWidget* parent) {
  QPixmap picture;
  if (!image) {
    picture.load(QStringLiteral(":/bundle/images/app_bar_logo.png"));
  } else if (image->base64) {
    // Until the operator's picture is fetched, its embedded preview stands in.
    picture.loadFromData(*image->base64);
  }
  auto* logo = new QLabel(parent);
  logo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Ignored both ways, the picture's own size does not push the layout.
  logo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  logo->setPixmap(atHeight(picture, height, logo->devicePixelRatioF()));
  return logo;
}
