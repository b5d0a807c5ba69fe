#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// A card behind a page's content: a fill with rounded corners, optionally framed by a line, its
// children laid out inside it by whoever owns it.
class RoundedCard : public QWidget {
  Q_OBJECT
public:
  explicit RoundedCard(QWidget* parent = nullptr);

  void setColors(const QColor& fill, const std::optional<QColor>& border);
  void setRadius(double radius);
  const QColor& fill() const { return fill_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor fill_{Qt::white};
  std::optional<QColor> border_;
  double radius_ = 16;
};
