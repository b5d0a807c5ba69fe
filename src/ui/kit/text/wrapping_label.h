#pragma once

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>

#include <optional>

// A word-wrapped label that measures its text once per width. QLabel lays the text out anew for
// nearly every size question, and a page's layout asks dozens of them while it first shows: shaping
// the same text again each time was most of the cost of a success page's first frame.
class WrappingLabel : public QLabel {
  Q_OBJECT
public:
  explicit WrappingLabel(QWidget* parent = nullptr);

  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

private:
  // Everything QLabel's measures of plain text depend on.
  struct Measured {
    QString text;
    QFont font;
    Qt::Alignment alignment;
    bool wordWrap;
    int margin;
    int indent;
    QMargins contents;
    QSizePolicy policy;
    bool operator==(const Measured&) const = default;
  };
  // Forgets the measures when anything they depend on changed since.
  void checkMeasures() const;

  mutable std::optional<Measured> measured_;
  mutable QHash<int, int> heights_;
  mutable std::optional<QSize> hint_;
  mutable std::optional<QSize> minimum_;
};
