#pragma once

#include "core/services/scan/barcode_scanner_service.h"

class QCoreApplication;
class QKeyEvent;

// A keyboard-wedge scanner: it types the code and presses Return. Every key, the Return that ends a
// code too, still reaches the focused control: a visitor may be typing an e-mail address and send
// it with Return. What was typed is then also published as a code; the check-in page drops it while
// the address is being checked.
class HidInputService final : public BarcodeScannerService {
  Q_OBJECT
public:
  explicit HidInputService(QCoreApplication& application, QObject* parent = nullptr);
  ~HidInputService() override;

  void init() override;
  // Stops collecting; what was typed so far is kept for the next Return after a new init().
  void dispose() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool endsCode(const QKeyEvent& key) const;
  void handleKeyPress(const QKeyEvent& key);

  QCoreApplication& application_;
  QString typed_;
  bool listening_ = false;
};
