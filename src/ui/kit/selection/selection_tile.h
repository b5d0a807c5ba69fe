#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>

#include <optional>

class LoadingIndicator;
class QLabel;
class QuantityInput;

// One choice of a list (a resource, a service, a duration, a host): a card of fixed height with an
// optional picture, the title and a subtitle, an optional short text and at the end a chevron, a
// quantity input, or the spinner while the choice is being processed. A tap is reported by clicked()
// when the tile is tappable; a loading tile ignores taps.
class SelectionTile : public QAbstractButton, public Themed {
  Q_OBJECT
public:
  explicit SelectionTile(const Look& look = {}, QWidget* parent = nullptr);

  // The fixed height of every tile, by screen class.
  static int tileHeight(std::optional<ScreenClass> screen);

  void setTitle(const QString& title);
  void setSubtitle(const std::optional<QString>& subtitle);
  void setTrailingText(const std::optional<QString>& text);
  // The tile takes the picture over.
  void setLeading(QWidget* leading);
  // Replaces the chevron; the tile takes the input over.
  void setQuantityInput(QuantityInput* input);
  void setLoading(bool loading);
  void setTappable(bool tappable);
  void setLook(const Look& look) override;

  bool isLoading() const { return loading_; }
  bool isTappable() const { return tappable_; }
  QString title() const;
  QLabel* trailingLabel() const { return trailing_; }
  QuantityInput* quantityInput() const { return quantity_; }
  LoadingIndicator* spinner() const { return spinner_; }
  // Whether the chevron is drawn at the end.
  bool showsChevron() const { return !loading_ && !quantity_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

private:
  void restyle();
  void updateParts();
  QRectF endBox() const;

  Look look_;
  bool loading_ = false;
  bool tappable_ = false;
  QWidget* leading_ = nullptr;
  QWidget* leadingBox_;
  QLabel* title_;
  QLabel* subtitle_;
  QLabel* trailing_;
  QWidget* end_;
  LoadingIndicator* spinner_;
  QuantityInput* quantity_ = nullptr;
};
