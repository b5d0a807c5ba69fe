/*
 * Collects strokes point by point and turns them into SVG text. beginStroke opens a stroke and
 * sets drawing_, addPoint extends the last stroke while drawing_ holds, and endStroke only drops
 * that flag. The rest of the code relies on each stroke holding at least one point, which
 * beginStroke ensures.
 */
#include "ui/kit/signature/signature_pad_controller.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBorder = 4.0;

QString decimal(double value, int places) {
  return QString::number(value, 'f', places);
}

} // namespace

SignaturePadController::SignaturePadController(QObject* parent) : QObject(parent) {}

void SignaturePadController::beginStroke(QPointF point) {
  strokes_.append(Stroke{point});
  drawing_ = true;
  Q_EMIT changed();
}

void SignaturePadController::addPoint(QPointF point) {
  if (!drawing_) {
    beginStroke(point);
    return;
  }
  // drawing_ is true only after beginStroke has appended a stroke, and clear() resets both
  // together, so last() has a stroke to return here.
  strokes_.last().append(point);
  Q_EMIT changed();
}

void SignaturePadController::endStroke() {
  drawing_ = false;
}

void SignaturePadController::clear() {
  strokes_.clear();
  drawing_ = false;
  Q_EMIT changed();
}

std::optional<QString> SignaturePadController::toSvg() const {
  if (strokes_.isEmpty()) {
    return std::nullopt;
  }
  double minX = strokes_.first().first().x();
  double maxX = minX;
  double minY = strokes_.first().first().y();
  double maxY = minY;
  for (const Stroke& stroke : strokes_) {
    for (const QPointF& point : stroke) {
      minX = std::min(minX, point.x());
      maxX = std::max(maxX, point.x());
      minY = std::min(minY, point.y());
      maxY = std::max(maxY, point.y());
    }
  }
  // The box is the extent of the points plus a border on both sides, cut to whole units. Points
  // (10, 10) and (30.5, 20) give 20.5 + 8 = 28.5, so 28 wide, and 10 + 8 = 18 high; the cut comes
  // off the right and bottom border.
  const auto width = static_cast<long long>(std::trunc(maxX - minX + 2 * kBorder));
  const auto height = static_cast<long long>(std::trunc(maxY - minY + 2 * kBorder));
  QStringList lines{QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\">")
                        .arg(width)
                        .arg(height)};
  // SVG paints later elements over earlier ones, so with the newest first the older strokes lie on
  // top.
  for (auto stroke = strokes_.crbegin(); stroke != strokes_.crend(); ++stroke) {
    QStringList points;
    for (const QPointF& point : *stroke) {
      points.append(decimal(point.x() - minX + kBorder, 2) + QLatin1Char(',') +
                    decimal(point.y() - minY + kBorder, 2));
    }
    lines.append(
        QStringLiteral("<polyline fill=\"none\" stroke=\"%1\" stroke-opacity=\"1.0\" points=\"%2\" "
                       "stroke-linecap=\"round\" stroke-width=\"%3\"/>")
            .arg(penColor_.name(QColor::HexRgb), points.join(QLatin1Char(' ')), decimal(penWidth_, 1)));
  }
  lines.append(QStringLiteral("</svg>"));
  return lines.join(QLatin1Char('\n'));
}
