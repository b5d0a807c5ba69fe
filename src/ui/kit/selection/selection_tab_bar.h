#pragma once

#include "ui/kit/themed.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;
class L10n;
class QHBoxLayout;

// The tabs of a grouped selection list: one pill per group, the tab of all items ("View all") first.
// The chosen tab is filled with the panel's accent colour; a press on another one asks for it.
class SelectionTabBar : public QWidget, public Themed {
  Q_OBJECT
public:
  explicit SelectionTabBar(const Look& look = {}, QWidget* parent = nullptr);

  // A tab without a label is the tab of all items.
  void setTabs(const QList<std::optional<QString>>& labels);
  void setCurrent(int index);
  int current() const { return current_; }
  void setLook(const Look& look) override;

  QList<QAbstractButton*> tabs() const;

Q_SIGNALS:
  void tabRequested(int index);

private:
  void label(const L10n& l10n);
  void restyle();

  Look look_;
  int current_ = 0;
  QList<std::optional<QString>> labels_;
  QHBoxLayout* row_;
};
