#pragma once

#include "core/domain/checkout_form/checkout_rich_select_item.h"
#include "core/domain/image/image_source.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

// The round picture in front of a host's tile: the option's picture, clipped to the circle, when it
// has an https address and the picture loads (fetched like every server picture, without the
// terminal's credentials); else the initials of its title in white on a colour of its own.
class HostAvatar : public QWidget {
  Q_OBJECT
public:
  HostAvatar(ImageSource& images, const CheckoutRichSelectItem& item, QWidget* parent = nullptr);

  bool showsPicture() const { return !picture_.isNull(); }
  const QString& initials() const { return initials_; }
  const QColor& color() const { return color_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QCoro::Task<> loadPicture(ImageSource& images, QUrl address);

  QString initials_;
  QColor color_;
  QImage picture_;
};

// The first character of each of the first two words of the title, split at every space: an empty
// word (a leading space) gives nothing.
QString hostInitials(const QString& title);
// One opaque colour per value, the same on every run and every machine: the value's FNV-1a hash
// seeds a Mersenne twister, whose first number in [0, 1) scales 0xFFFFFF to the colour's RGB.
QColor hostAvatarColor(const QString& value);
