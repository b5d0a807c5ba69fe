#pragma once

#include "core/domain/display_panel/display_scanner_position.h"
#include "ui/kit/themed.h"

#include <QAbstractButton>

#include <optional>

class RawRadio;

// One place at the screen's border where the camera can sit, as a card of the camera position page:
// a large radio, and for the chosen place an arrow towards it and a camera, the radio always at the
// card's edge of the screen. The card fills the box a layout gives it, its content scaled down (never
// up) to fit. A tap reports the card's place, or no scanner on the chosen card.
class ScannerSettingsRadio : public QAbstractButton, public Themed {
  Q_OBJECT
public:
  explicit ScannerSettingsRadio(DisplayScannerPosition position, const Look& look = {},
                                QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void setSelectedPosition(std::optional<DisplayScannerPosition> selected);
  DisplayScannerPosition position() const { return position_; }
  bool isChosen() const { return selected_ == position_; }
  RawRadio* radio() const { return radio_; }
  // Where the arrow and the camera are drawn, empty while the card is not chosen.
  QRect arrowRect() const { return arrowRect_; }
  QRect cameraRect() const { return cameraRect_; }

  // The content at its own size.
  QSize sizeHint() const override;

Q_SIGNALS:
  void positionChosen(DisplayScannerPosition position);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void arrange();
  QSize contentSize() const;

  DisplayScannerPosition position_;
  std::optional<DisplayScannerPosition> selected_;
  Look look_;
  RawRadio* radio_;
  QRect arrowRect_;
  QRect cameraRect_;
  double scale_ = 1;
};
