#pragma once

#include "ui/theming/look.h"

class QWidget;

// A piece of furniture that draws with the look: it keeps its widgets and only restyles them.
class Themed {
public:
  virtual ~Themed() = default;
  virtual void setLook(const Look& look) = 0;
};

// Gives the look to the root and to every themed widget below it.
void applyLook(QWidget* root, const Look& look);
