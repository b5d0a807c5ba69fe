#pragma once

#include "state/session/session_state.h"
#include "ui/app/page_route.h"
#include "ui/kit/themed.h"

#include <QWidget>

#include <memory>

class AppContext;
class BaseAppBar;
class IconFont;
class LocalizationScope;
class PairingCodeWidget;
class PairingPageInstruction;
class QLabel;
class RefreshableArea;
class SessionController;
class WelcomeTitle;

// What the terminal shows until an operator attaches it to an organization: a greeting, the pairing
// code with its QR code, how to pair, and the region and language in the top bar. The page speaks a
// language of its own, the session's at first, then the one the operator picks. The platform pairs;
// the page watches the session and makes way for the start page once the panel has an organization.
// It acts only while it is on top, and replaces only itself.
class PairingPage : public QWidget, public Themed {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("PairingPage"); }
  static PageRoute route(AppContext& app);

  PairingPage(AppContext& app, std::shared_ptr<const IconFont> icons, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  LocalizationScope* pageLocale() const { return pageLocale_; }
  PairingCodeWidget* codeWidget() const { return code_; }
  PairingPageInstruction* instruction() const { return instruction_; }
  RefreshableArea* refreshableArea() const { return area_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void onSession(const SessionState& state);
  // Makes way for the start page when the session has paired this terminal and the page is on top.
  void leaveWhenPaired(const SessionState& state);
  void relayout();

  AppContext& app_;
  std::shared_ptr<SessionController> session_;
  LocalizationScope* pageLocale_;
  bool sessionLocaleApplied_ = false;
  BaseAppBar* bar_ = nullptr;
  RefreshableArea* area_ = nullptr;
  WelcomeTitle* welcome_ = nullptr;
  QWidget* titleGap_ = nullptr;
  PairingCodeWidget* code_ = nullptr;
  QWidget* instructionAbove_ = nullptr;
  PairingPageInstruction* instruction_ = nullptr;
  QWidget* instructionBelow_ = nullptr;
  QLabel* autoUpdate_ = nullptr;
  QWidget* bottomGap_ = nullptr;
  Look look_;
};
