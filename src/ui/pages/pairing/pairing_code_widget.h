#pragma once

#include "core/domain/region/data_host_region_wrapper.h"
#include "core/services/environment/environment_utils.h"
#include "ui/kit/themed.h"

#include <QString>
#include <QWidget>

#include <optional>

class AppContext;
class DividerLine;
class ExtendedButton;
class QLabel;
class QrCodeView;

// What the pairing QR code says: the admin page that pairs the code, without scheme. Without a code it
// ends at "code="; "" when the installation names no authority for the region.
QString pairingQrText(const EnvironmentUtils& environment, const DataHostRegionWrapper& region,
                      const std::optional<QString>& code);

// The terminal's pairing code twice, as a QR code and as text in two halves, with the button that has
// the platform register the terminal anew. Two squares side by side, or stacked on a phone held
// upright, with a line between them; it follows the session's code and region.
class PairingCodeWidget : public QWidget, public Themed {
  Q_OBJECT
public:
  PairingCodeWidget(AppContext& app, const Look& look = {}, QWidget* parent = nullptr);

  // The height of the two squares and the line between them at a width.
  static int heightFor(int width, bool stacked, const Look& look);

  void setStacked(bool stacked);
  void setLook(const Look& look) override;

  QString codeText() const;
  QString qrText() const;
  ExtendedButton* regenerateButton() const { return regenerate_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();

  QrCodeView* qr_;
  QWidget* codeHalf_;
  QLabel* code_;
  ExtendedButton* regenerate_;
  DividerLine* divider_;
  Look look_;
  bool stacked_ = false;
};
