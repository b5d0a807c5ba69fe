#pragma once

#include "ui/app/page_route.h"
#include "ui/kit/themed.h"

#include <QWidget>

class AppContext;
class ConnectionTypeWidget;
class ExtendedButton;
class QLabel;
class SettingsPageFrame;

// Where the printer warning leads, behind the settings code: it starts a search for printers each
// time it opens, and shows the ways of connecting one, all of them off, with the hint to turn on a
// wireless one. It offers no choice of its own: the printer holder picks the printer.
class PrintersPage : public QWidget, public Themed {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("PrintersPage"); }
  static PageRoute route(AppContext& app);

  explicit PrintersPage(AppContext& app, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  SettingsPageFrame* frame() const { return frame_; }
  ExtendedButton* rowConnectButton() const { return rowConnect_; }
  ExtendedButton* bottomConnectButton() const { return bottomConnect_; }
  QList<ConnectionTypeWidget*> connections() const { return connections_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void arrange();

  Look look_;
  SettingsPageFrame* frame_;
  ExtendedButton* rowConnect_;
  ExtendedButton* bottomConnect_;
  QWidget* bottom_;
  QWidget* methods_;
  QList<ConnectionTypeWidget*> connections_;
  QWidget* hint_;
  QLabel* hintTitle_;
  QLabel* hintText_;
};
