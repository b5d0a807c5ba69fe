/*
 * Sets up wrapping plain-text labels and applies a font and text colour, changing a copy of the
 * label's palette so that its other colours are kept.
 */
#include "ui/kit/text/label_style.h"

#include "ui/kit/text/wrapping_label.h"

#include <QLabel>

QLabel* plainLabel(QWidget* parent, Qt::Alignment alignment) {
  auto* label = new WrappingLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  label->setWordWrap(true);
  return label;
}

void styleLabel(QLabel* label, const TextStyle& style, const QColor& color) {
  label->setFont(style.font());
  QPalette colors = label->palette();
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
}
