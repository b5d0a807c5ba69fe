#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

class QLabel;

// The greeting of the pairing page. A phone has no room for it: there it is hidden and takes no space.
class WelcomeTitle : public QWidget, public Themed {
  Q_OBJECT
public:
  explicit WelcomeTitle(const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

private:
  QLabel* hello_;
  QWidget* gap_;
  QLabel* message_;
};
