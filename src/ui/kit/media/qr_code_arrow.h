#pragma once

#include "core/domain/display_panel/display_panel.h"
#include "ui/kit/themed.h"

#include <QWidget>

#include <optional>

// Where the pair of glyphs stands for a camera position: the arrow glyph, the corner or edge it is
// aligned to, side by side or one above the other, and whether the arrow comes before the QR glyph.
struct ArrowPlacement {
  char32_t arrow = 0;
  Qt::Alignment alignment;
  bool horizontal = false;
  bool arrowFirst = true;

  bool operator==(const ArrowPlacement&) const = default;
};

ArrowPlacement arrowPlacementFor(std::optional<DisplayScannerPosition> position);

// Shows visitors where the camera is: a QR glyph with an arrow towards the camera's edge or corner
// of the screen, in the panel's accent colour. Laid over a whole page, it draws in the part it was
// given and lets every touch through. It shows nothing for a keyboard-wedge scanner, no scanner, no
// known position, a panel that checks neither in nor out, or while the on-screen keyboard is up.
class QrCodeArrow : public QWidget, public Themed {
  Q_OBJECT
public:
  explicit QrCodeArrow(const Look& look = {}, QWidget* parent = nullptr);

  void setPanel(const std::optional<DisplayPanel>& panel);
  void setLook(const Look& look) override;

  bool isShowing() const;
  // The glyphs' box in this widget, empty while nothing shows.
  QRect pairRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int arrowSize() const;
  int qrSize() const;

  Look look_;
  std::optional<DisplayPanel> panel_;
};
