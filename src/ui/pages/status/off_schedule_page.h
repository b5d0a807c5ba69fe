#pragma once

#include "ui/app/page_route.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class AppContext;
class StatusPageFrame;

// Where a visitor lands whose resource is closed at the moment: when it opens next, in the panel's
// zone, and the operator's closed message. The page looks whether the resource has opened (or the
// panel now allows use off schedule) on every state of the session and the resources and at a fixed
// interval, and then gives way to the start page. Back returns to the first page at any time.
class OffSchedulePage : public QWidget {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("OffSchedulePage"); }
  static PageRoute route(AppContext& app, const QString& resourceId);

  OffSchedulePage(AppContext& app, QString resourceId, QWidget* parent = nullptr);

  StatusPageFrame* frame() const { return frame_; }

private:
  void showAvailability();
  void leaveWhenAvailable();

  AppContext& app_;
  QString resourceId_;
  StatusPageFrame* frame_;
  QTimer check_;
};
