#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

// The four cells of a code: every character typed, letters too, shows as "•"; the on-screen keyboard
// is asked for digits. The cell to fill next is outlined in the accent colour while the input has the
// focus, and every cell in the error colour while it is in error without the focus. It scales itself
// down when the width does not hold it; a tap gives it the focus.
class PinCodeInput : public QWidget, public Themed {
  Q_OBJECT
public:
  static constexpr int kLength = 4;

  explicit PinCodeInput(const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  const QString& code() const { return code_; }
  void clear();
  void setError(bool error);
  bool isInError() const { return error_; }
  // The outline's width: 3, or 2 after a failed attempt.
  void setBorderWidth(int width);
  int borderWidth() const { return borderWidth_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {1, 1}; }
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // The cell's outline colour as it is drawn now (transparent for none).
  QColor borderColorOf(int cell) const;

Q_SIGNALS:
  // The fourth character was typed.
  void completed(const QString& code);

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void type(const QString& text);
  int cellSide() const;
  int cellMargin() const;

  Look look_;
  QString code_;
  bool error_ = false;
  int borderWidth_ = 3;
};
