#pragma once

#include "state/session/session_state.h"
#include "ui/app/page_route.h"
#include "ui/kit/themed.h"

#include <QWidget>

#include <memory>

class AppContext;
class ExtendedButton;
class QLabel;
class SessionController;
class StatusIcon;

// Why the session cannot serve visitors, as the error routing found it.
enum class SessionErrorKind { noInternet, reauthenticate, generalError };

// The page that takes the place of the page on top while the session's server cannot be reached,
// refuses the terminal's credentials or fails otherwise. Its one action reloads the panel; the shell
// replaces the page with the start page after the next successful session update, so a visitor
// cannot leave it. The no-internet page starts the session's health check when it is first shown.
class SessionErrorPage : public QWidget, public Themed {
  Q_OBJECT
public:
  // One page under three names, one per kind.
  static QString routeName(SessionErrorKind kind) {
    switch (kind) {
    case SessionErrorKind::noInternet:
      return QStringLiteral("NoInternetPage");
    case SessionErrorKind::reauthenticate:
      return QStringLiteral("ReauthenticatePage");
    case SessionErrorKind::generalError:
      break;
    }
    return QStringLiteral("GeneralErrorPage");
  }
  static PageRoute route(AppContext& app, SessionErrorKind kind);

  SessionErrorPage(AppContext& app, SessionErrorKind kind, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  QLabel* title() const { return title_; }
  ExtendedButton* refreshButton() const { return refresh_; }

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void showFailures(const SessionState& state);
  void fitColumn();

  AppContext& app_;
  SessionErrorKind kind_;
  std::shared_ptr<SessionController> session_;
  Look look_;
  bool shown_ = false;
  QWidget* column_;
  StatusIcon* icon_;
  QLabel* title_;
  ExtendedButton* refresh_;
};
