#pragma once

#include "core/domain/display_panel/display_scanner_position.h"
#include "ui/app/page_route.h"
#include "ui/kit/themed.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class AppContext;
class QLabel;
class ScannerSettingsRadio;
class SettingsPageFrame;

// Staff tell where the camera sits: eight cards along the border of a panel-coloured card, the
// chosen one showing the camera; a tap stores its place with the panel, a tap on the chosen card
// stores no scanner. The cards follow the session's panel. Taps are not held back while an update
// runs: the session sends them in turn, so the card tapped last is the one that stays.
class CameraPositionPage : public QWidget, public Themed {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("CameraPositionPage"); }
  static PageRoute route(AppContext& app);

  explicit CameraPositionPage(AppContext& app, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  SettingsPageFrame* frame() const { return frame_; }
  QLabel* description() const { return description_; }
  ScannerSettingsRadio* card(DisplayScannerPosition position) const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QCoro::Task<> updatePosition(DisplayScannerPosition position);
  void fitBoard();

  AppContext& app_;
  Look look_;
  // The place of the last tap still on its way to the server, which a further tap compares with.
  std::optional<DisplayScannerPosition> sending_;
  int updatesRunning_ = 0;
  SettingsPageFrame* frame_;
  QLabel* description_;
  QWidget* board_;
  QList<ScannerSettingsRadio*> cards_;
};
