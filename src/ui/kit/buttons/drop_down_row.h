#pragma once

#include "ui/theming/icon_font.h"
#include "ui/theming/text_style.h"

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

#include <memory>
#include <optional>

// How a row of a drop-down list is laid out: its height, the padding at both sides, the gaps after
// the leading picture and before the trailing icon, the icon's size and the text's style and colour.
struct DropDownRowMetrics {
  int height = 56;
  int sidePadding = 16;
  int leadingGap = 12;
  int trailingGap = 12;
  int trailingSize = 18;
  TextStyle style;
  QColor textColor;
  std::shared_ptr<const IconFont> icons;

  bool operator==(const DropDownRowMetrics&) const = default;
};

// One choice of a drop-down list: an optional picture at the start (a flag), the text filling the
// width, and an optional icon at the end (a check mark, a chevron). A tap is a click.
class DropDownRow : public QAbstractButton {
  Q_OBJECT
public:
  explicit DropDownRow(QWidget* parent = nullptr);

  void setMetrics(const DropDownRowMetrics& metrics);
  void setLeading(const QPixmap& picture);
  void setTrailing(std::optional<char32_t> glyph, const QColor& color = {});

  std::optional<char32_t> trailing() const { return trailing_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  DropDownRowMetrics metrics_;
  QPixmap leading_;
  std::optional<char32_t> trailing_;
  QColor trailingColor_;
};
