#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

class ExtendedButton;
class QBoxLayout;
class QLabel;

// One of the two offers of an entry page: its glyph above its text.
struct EntryOffer {
  char32_t glyph = 0;
  QString text;
};

// The question of an entry page and its two large answers: a centred heading, and below it two
// buttons of equal width side by side, stacked on a phone held upright.
class EntryChoice : public QWidget, public Themed {
  Q_OBJECT
public:
  explicit EntryChoice(QWidget* parent = nullptr);

  void setTexts(const QString& heading, const EntryOffer& first, const EntryOffer& second);
  void setLook(const Look& look) override;

  QLabel* heading() const { return heading_; }
  ExtendedButton* first() const { return first_; }
  ExtendedButton* second() const { return second_; }
  bool isStacked() const;

Q_SIGNALS:
  void firstChosen();
  void secondChosen();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void arrange();

  Look look_;
  QLabel* heading_;
  QWidget* gap_;
  ExtendedButton* first_;
  ExtendedButton* second_;
  QBoxLayout* buttons_;
};
