#pragma once

#include "ui/app/page_route.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppContext;
class ExtendedButton;
class LabeledTextField;
class SettingsPageFrame;

// Staff rename the terminal: the field starts with the panel's name, and Confirm or Enter saves the
// text as typed, back to the settings list once the server has it.
class DisplayNamePage : public QWidget {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("DisplayNamePage"); }
  static PageRoute route(AppContext& app);

  explicit DisplayNamePage(AppContext& app, QWidget* parent = nullptr);

  SettingsPageFrame* frame() const { return frame_; }
  LabeledTextField* field() const { return field_; }
  ExtendedButton* confirmButton() const { return confirm_; }

private:
  QCoro::Task<> save();

  AppContext& app_;
  SettingsPageFrame* frame_;
  LabeledTextField* field_;
  ExtendedButton* confirm_;
};
