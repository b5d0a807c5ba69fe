#pragma once

#include "state/resource/resource_details_state.h"
#include "state/session/session_state.h"

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>

class AppContext;
class LocalizationScope;
class Navigator;
class NotificationHost;
class ResourceDetailsController;
class SessionController;
class StartUpNotice;

// The root of the screens: the navigator, whose first page is the pairing page under the default
// name "/", and the notifications of the window. It keeps the page at the bottom in line with the
// session and the loaded resources, gives every window the texts of the session's language, and
// shows the splash until the first session initialisation has ended.
class AppShell : public QWidget {
  Q_OBJECT
public:
  static inline const QString kFirstRouteName = QStringLiteral("/");

  AppShell(AppContext& context, QWidget* parent = nullptr);
  ~AppShell() override;

  // Initialises the session; the splash goes when that has ended, well or not.
  void start();

  Navigator& navigator() const { return *navigator_; }
  NotificationHost& notifications() const { return *notifications_; }
  bool isSplashShown() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QCoro::Task<> initializeSession();
  void onSessionChanged(const SessionState& previous, const SessionState& current);
  void onResourcesChanged(const ResourceDetailsState& previous, const ResourceDetailsState& current);
  void navigate(const SessionState& session, const ResourceDetailsState& resources);
  void reloadResources(const SessionState& session);

  AppContext& context_;
  std::shared_ptr<SessionController> session_;
  // The application's scope, so that pages read the session's texts while they are built, before
  // they are placed in a window.
  QPointer<LocalizationScope> texts_;
  std::shared_ptr<ResourceDetailsController> resourceDetails_;
  Navigator* navigator_;
  NotificationHost* notifications_;
  QPointer<StartUpNotice> splash_;
};
