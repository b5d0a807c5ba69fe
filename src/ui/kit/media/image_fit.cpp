/*
 * Computes where a picture is drawn in a box: scaleFor() picks one factor for both axes, which
 * keeps the proportions, and placed() then positions each axis on its own.
 */
#include "ui/kit/media/image_fit.h"

#include <algorithm>

namespace {

qreal scaleFor(ImageFit fit, QSizeF picture, QSizeF box) {
  const qreal across = box.width() / picture.width();
  const qreal down = box.height() / picture.height();
  switch (fit) {
  case ImageFit::cover:
    return std::max(across, down);
  case ImageFit::contain:
    return std::min(across, down);
  case ImageFit::fitWidth:
    return across;
  case ImageFit::fitHeight:
    return down;
  }
  return std::min(across, down);
}

// A length greater than the room gives a negative offset when centred: 200 in a room of 100 begins
// at start - 50, so both ends stick out equally. atStart wins if both flags are set.
qreal placed(qreal start, qreal room, qreal length, bool atStart, bool atEnd) {
  if (atStart) {
    return start;
  }
  if (atEnd) {
    return start + room - length;
  }
  return start + (room - length) / 2;
}

} // namespace

QRectF fittedRect(ImageFit fit, QSizeF picture, const QRectF& box, Qt::Alignment alignment) {
  // An empty picture would make scaleFor() divide by zero.
  if (picture.isEmpty() || box.isEmpty()) {
    return {};
  }
  const qreal scale = scaleFor(fit, picture, box.size());
  const QSizeF size = picture * scale;
  const qreal x = placed(box.x(), box.width(), size.width(), alignment.testFlag(Qt::AlignLeft),
                         alignment.testFlag(Qt::AlignRight));
  const qreal y = placed(box.y(), box.height(), size.height(), alignment.testFlag(Qt::AlignTop),
                         alignment.testFlag(Qt::AlignBottom));
  return {QPointF(x, y), size};
}
