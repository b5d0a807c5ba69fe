#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>
#include <QMargins>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class GradientSpinner;
class QPainter;

enum class ExtendedButtonType { primary, secondary, tertiary, square };
enum class ExtendedButtonSize { xLarge, large, medium };

// The one button of the terminal, coloured from the panel. A disabled button is one without an
// action. While loading it shows a ring instead of its content and ignores presses, so an operation
// with server effects never starts twice.
class ExtendedButton : public QAbstractButton, public Themed {
  Q_OBJECT
  Q_PROPERTY(bool loading READ isLoading WRITE setLoading)
public:
  explicit ExtendedButton(ExtendedButtonType type, const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  void setButtonSize(std::optional<ExtendedButtonSize> size);
  // A label that begins with a line break stands below the leading icon, both centred.
  void setLabel(const QString& label);
  const QString& label() const { return label_; }
  void setLeadingIcon(std::optional<char32_t> glyph);
  void setTrailingIcon(std::optional<char32_t> glyph);
  // Drawn in place of the leading icon (a flag); the button takes it over.
  void setLeading(QWidget* leading);
  void setSquareIcon(std::optional<char32_t> glyph);
  void setExpand(bool expand);
  void setPadding(const QMargins& padding);
  void setBackgroundColor(std::optional<QColor> color);
  void setForegroundColor(std::optional<QColor> color);

  bool isLoading() const { return loading_; }
  void setLoading(bool loading);
  // Each press that finds the button idle starts the operation and keeps the button loading until
  // it ends; presses meanwhile are ignored.
  void setOperation(std::function<QCoro::Task<>()> operation);

  ExtendedButtonType type() const { return type_; }
  const Look& look() const { return look_; }
  ExtendedButtonSize buttonSize() const;
  // The colours of the present state.
  QColor backgroundColor() const;
  QColor foregroundColor() const;
  int cornerRadius() const;
  QFont labelFont() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

private:
  QColor baseColor() const;
  QColor restingBackground() const;
  int buttonHeight() const;
  double iconBox() const;
  int iconGap() const;
  int contentWidth() const;
  bool iconAboveLabel() const;
  void paintIconAboveLabel(QPainter& painter, const QColor& ink);
  void restyle();
  void placeChildren();

  ExtendedButtonType type_;
  Look look_;
  std::optional<ExtendedButtonSize> size_;
  QString label_;
  std::optional<char32_t> leadingIcon_;
  std::optional<char32_t> trailingIcon_;
  QPointer<QWidget> leading_;
  std::optional<char32_t> squareIcon_;
  bool expand_ = false;
  QMargins padding_;
  std::optional<QColor> background_;
  std::optional<QColor> foreground_;
  bool loading_ = false;
  std::function<QCoro::Task<>()> operation_;
  GradientSpinner* spinner_;
};
