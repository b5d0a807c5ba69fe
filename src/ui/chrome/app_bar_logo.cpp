/*
 * Makes the logo widget, either a cached image loaded through the context or a label with the
 * bundled picture scaled for the screen.
 */
#include "ui/chrome/app_bar_logo.h"

#include "ui/app/app_context.h"
#include "ui/kit/media/cached_progressive_image.h"

#include <QLabel>
#include <QPixmap>

QWidget* makeAppBarLogo(AppContext& app, const std::optional<ImageModel>& image, qreal height,
                        QWidget* parent) {
  if (image) {
    return new CachedProgressiveImage(app.images(), image, height, std::nullopt, ImageFit::fitHeight,
                                      Qt::AlignLeft | Qt::AlignVCenter, parent);
  }
  auto* logo = new QLabel(parent);
  logo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  logo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  const qreal ratio = logo->devicePixelRatioF();
  // Scaled in device pixels and then marked with the ratio: a height of 40 at ratio 2 gives 80
  // pixels, drawn 40 high and sharp.
  QPixmap picture = QPixmap(QStringLiteral(":/bundle/images/app_bar_logo.png"))
                        .scaledToHeight(qRound(height * ratio), Qt::SmoothTransformation);
  picture.setDevicePixelRatio(ratio);
  logo->setPixmap(picture);
  return logo;
}
