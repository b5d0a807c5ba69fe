#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>

#include <optional>

// One row of the settings list: the icon in a filled circle, the title, the current value at the
// end and, for a row that leads on, a chevron. A tap anywhere on the row clicks it.
class SettingsItemTile : public QAbstractButton, public Themed {
  Q_OBJECT
public:
  SettingsItemTile(char32_t icon, bool showChevron, const Look& look = {}, QWidget* parent = nullptr);

  void setLook(const Look& look) override;
  void setTitle(const QString& title);
  const QString& title() const { return title_; }
  // None shows nothing at the end.
  void setValue(const std::optional<QString>& value);
  const std::optional<QString>& value() const { return value_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  char32_t icon_;
  bool showChevron_;
  Look look_;
  QString title_;
  std::optional<QString> value_;
};
