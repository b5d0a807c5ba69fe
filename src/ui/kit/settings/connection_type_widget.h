#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

class QLabel;

// One way of reaching a printer and whether it is on: its icon in a filled circle beside (on a phone
// in portrait, above) its name and "Active" or "Disabled". It does not react to touch.
class ConnectionTypeWidget : public QWidget, public Themed {
  Q_OBJECT
public:
  ConnectionTypeWidget(char32_t icon, bool isActive, const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void setName(const QString& name);
  QLabel* name() const { return name_; }
  QLabel* status() const { return status_; }

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void arrange();
  void retext();

  bool active_;
  Look look_;
  QWidget* circle_;
  QLabel* name_;
  QLabel* status_;
};
