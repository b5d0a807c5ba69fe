/*
 * Draws a host as initials on a colour until a picture arrives, then as that picture. The
 * constructor works out both fallbacks at once and starts loadPicture() without waiting for it.
 * Once an image decodes, it is stored and a repaint requested; paintEvent() chooses by whether
 * picture_ is null, so a failed load simply leaves the initials.
 */
#include "ui/pages/checkout/host_avatar.h"

#include "core/async/spawn.h"
#include "ui/kit/widget_tasks.h"
#include "ui/theming/app_color_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <random>

HostAvatar::HostAvatar(ImageSource& images, const CheckoutRichSelectItem& item, QWidget* parent)
    : QWidget(parent), initials_(hostInitials(item.title)), color_(hostAvatarColor(item.value)) {
  const QUrl address(item.image.value_or(QString()));
  // Only a verified https address is fetched; any other kind of address shows the initials.
  if (address.isValid() && address.scheme() == QStringLiteral("https") && !address.host().isEmpty()) {
    spawn(loadPicture(images, address));
  }
}

QCoro::Task<> HostAvatar::loadPicture(ImageSource& images, QUrl address) {
  const std::optional<QByteArray> bytes = co_await whileAlive(this, images.load(address));
  if (!bytes) {
    co_return;
  }
  QImage picture;
  if (!picture.loadFromData(*bytes)) {
    // The bytes came but are no readable image, so the source is told to forget this address.
    images.forget(address);
    co_return;
  }
  picture_ = picture;
  update();
}

void HostAvatar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const int side = std::min(width(), height());
  // The largest circle that fits, centred: a 60 by 40 widget gets side 40, starting at x 10, y 0.
  const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  QPainterPath clip;
  clip.addEllipse(circle);
  painter.setClipPath(clip);
  if (!picture_.isNull()) {
    // Covers the circle, cut to its middle.
    const QSize covered = picture_.size().scaled(circle.size().toSize(), Qt::KeepAspectRatioByExpanding);
    // A 300 by 200 picture on a circle of 100 is scaled to 150 by 100, so 25 pixels fall outside
    // on the left and on the right.
    const QRectF target(circle.center().x() - covered.width() / 2.0,
                        circle.center().y() - covered.height() / 2.0, covered.width(), covered.height());
    painter.drawImage(target, picture_);
    return;
  }
  painter.fillPath(clip, color_);
  QFont font = this->font();
  // Integer arithmetic: side 40 gives 16 pixels. The lower bound matters for a tiny widget, since
  // a font's pixel size must be above zero.
  font.setPixelSize(std::max(1, side * 2 / 5));
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.setPen(AppColorTheme().white);
  painter.drawText(circle, Qt::AlignCenter, initials_);
}

QString hostInitials(const QString& title) {
  const QStringList words = title.split(QLatin1Char(' '));
  QString initials;
  // Empty words count towards the two, so two spaces between first and second name leave only the
  // first initial.
  for (qsizetype index = 0; index < std::min<qsizetype>(2, words.size()); ++index) {
    if (!words[index].isEmpty()) {
      // A whole character, also one beyond the basic plane.
      initials += words[index].left(words[index].at(0).isHighSurrogate() ? 2 : 1);
    }
  }
  return initials;
}

QColor hostAvatarColor(const QString& value) {
  quint32 hash = 2166136261u;
  for (const char byte : value.toUtf8()) {
    // The cast keeps bytes above 127 equal whether char is signed or not; the unsigned product
    // wraps at 32 bits, as the hash needs.
    hash = (hash ^ static_cast<quint8>(byte)) * 16777619u;
  }
  std::mt19937 generator(hash);
  const double unit = static_cast<double>(generator()) / 4294967296.0;
  // The fraction is cut off: a unit of 0.5 gives 8388607, or 0x7FFFFF. As the unit stays below 1,
  // 0xFFFFFF itself is not reached.
  const auto rgb = static_cast<quint32>(unit * 16777215.0);
  return QColor::fromRgb(0xFF000000u | rgb);
}
