#pragma once

#include <QWidget>

// Stands for a page that is not built yet: it shows its route name, so the shell's moves can be
// followed on screen.
class PlaceholderPage : public QWidget {
  Q_OBJECT
public:
  explicit PlaceholderPage(const QString& routeName, QWidget* parent = nullptr);
};
