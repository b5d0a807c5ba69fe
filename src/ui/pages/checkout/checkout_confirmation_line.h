#pragma once

#include "ui/kit/themed.h"

#include <QString>
#include <QWidget>

class ExtendedButton;
class QLabel;
class StatusIcon;

// One row of the checkout summary: a circle with the row's glyph (or a picture put in its place), the
// title over the subtitle, and an edit button when the row may be edited.
class CheckoutConfirmationLine : public QWidget, public Themed {
  Q_OBJECT
public:
  // A picture, when given, is shown in the circle instead of the glyph; the row takes it over.
  CheckoutConfirmationLine(char32_t glyph, const QString& title, const QString& subtitle, bool editable,
                           QWidget* picture = nullptr, QWidget* parent = nullptr);

  void setLook(const Look& look) override;

  QLabel* title() const { return title_; }
  QLabel* subtitle() const { return subtitle_; }
  // None when the row cannot be edited.
  ExtendedButton* editButton() const { return edit_; }
  char32_t glyph() const { return glyph_; }

Q_SIGNALS:
  void editRequested();

private:
  char32_t glyph_;
  StatusIcon* icon_;
  QWidget* picture_;
  QLabel* title_;
  QLabel* subtitle_;
  ExtendedButton* edit_ = nullptr;
};
